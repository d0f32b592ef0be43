package qwhooks.core;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.HashMap;
import java.util.Locale;
import java.util.Map;

/**
 * The recording properties file jrecord.ini that the plug-in writes beside
 * the suite's support classes: the class-path entry that holds
 * protocol.hooks. Section RecordingTabProps.
 */
final class RecordingProps {
    static final String FILE = "jrecord.ini";
    static final String SECTION = "RecordingTabProps";

    final File file;
    private final Map<String, String> values;

    private RecordingProps(File file, Map<String, String> values) {
        this.file = file;
        this.values = values;
    }

    /** The value of a key, or null when the file does not have it. */
    String get(String key) {
        return values.get(key.toLowerCase(Locale.ROOT));
    }

    /** The value with every doubled backslash made single (UserDirectory, QuarrowPath). */
    String getUndoubled(String key) {
        String v = get(key);
        return v == null ? null : v.replace("\\\\", "\\");
    }

    /**
     * The class path that the plug-in gives the recorded VM: the variable
     * "classpath" in any letter case, entries separated by ";".
     */
    static String recordingClassPath() {
        for (Map.Entry<String, String> e : System.getenv().entrySet()) {
            if (e.getKey().equalsIgnoreCase("classpath")) return e.getValue();
        }
        return null;
    }

    /** The support classes folder: the first class-path entry holding protocol.hooks. */
    static File findSupportClassesDir(String classPath, StringBuilder tried) {
        if (classPath == null) return null;
        for (String entry : classPath.split(";")) {
            File dir = WinPaths.toLocal(entry);
            if (dir == null) continue;
            tried.append(' ').append(dir);
            if (new File(dir, "protocol.hooks").isFile()) return dir;
        }
        return null;
    }

    static RecordingProps read(File file) throws IOException {
        Map<String, String> values = new HashMap<>();
        boolean inSection = false;
        for (String raw : Files.readAllLines(file.toPath(), StandardCharsets.ISO_8859_1)) {
            String line = raw.trim();
            if (line.startsWith("[") && line.endsWith("]")) {
                inSection = line.substring(1, line.length() - 1).trim().equalsIgnoreCase(SECTION);
            } else if (inSection && line.indexOf('=') > 0 && !line.startsWith(";")) {
                int eq = line.indexOf('=');
                values.put(line.substring(0, eq).trim().toLowerCase(Locale.ROOT), line.substring(eq + 1).trim());
            }
        }
        return new RecordingProps(file, values);
    }
}
