package qwhooks.core;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.Arrays;

/** jrecord.ini as the plug-in writes it: the keys the hooks take from it. */
public final class RecordingPropsTest {
    private static RecordingProps props(Fixture f, String... lines) throws Exception {
        File ini = new File(f.folder, "jrecord.ini");
        Files.write(ini.toPath(), Arrays.asList(lines), StandardCharsets.ISO_8859_1);
        return RecordingProps.read(ini);
    }

    public void testIdleLimitOfTheLogServer() throws Exception {
        try (Fixture f = new Fixture()) {
            String[][] cases = {{"HookIdleTimeout=25", "25"}, {"HookIdleTimeout=0", "0"}, {"", "60"},
                                {"HookIdleTimeout=soon", "60"}, {"hookidletimeout = 7 ", "7"}};
            for (String[] c : cases) {
                RecordingProps p = props(f, "[RecordingTabProps]", "UserDirectory=C:\\\\x\\\\", c[0]);
                Check.equal(Integer.parseInt(c[1]), Recording.idleLimitSeconds(p, f.log), c[0]);
            }
            Check.equal(1, f.logLines("HookIdleTimeout=soon is no number; taken as 60"), "hook.log: " + f.hookLog());
        }
    }

    public void testKeysOfTheSectionOnlyAndUndoubledPaths() throws Exception {
        try (Fixture f = new Fixture()) {
            RecordingProps p = props(f, "[Other]", "LogServer=wrong", "[RecordingTabProps]",
                                     "LogServer=127.0.0.1:7001", "; LogServer=comment", "UserDirectory=C:\\\\Rec\\\\1\\\\");
            Check.equal("127.0.0.1:7001", p.get("logserver"), "a key in any letter case");
            Check.equal("C:\\Rec\\1\\", p.getUndoubled("UserDirectory"), "backslashes undoubled");
            Check.equal(null, p.get("Protocol"), "a key the file lacks");
        }
    }
}
