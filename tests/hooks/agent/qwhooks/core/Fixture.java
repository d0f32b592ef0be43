package qwhooks.core;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.Collections;
import java.util.List;

import qwhooks.CapturedCall;

/** What the unit tests share: a temporary folder with hook.log, and calls to hand over. */
final class Fixture implements AutoCloseable {
    final File folder;
    final HookLog log = new HookLog();

    Fixture() throws IOException {
        folder = Files.createTempDirectory("qwhooks-test").toFile();
        log.open(folder);
    }

    List<String> hookLog() throws IOException {
        File f = new File(folder, "hook.log");
        return f.isFile() ? Files.readAllLines(f.toPath(), StandardCharsets.UTF_8) : Collections.<String>emptyList();
    }

    /** How many lines of hook.log contain `part`. */
    int logLines(String part) throws IOException {
        int n = 0;
        for (String l : hookLog()) {
            if (l.contains(part)) n++;
        }
        return n;
    }

    /** A captured call of Integer.valueOf(value): its lines say "call(value);". */
    static CapturedCall call(int value) {
        try {
            return new CapturedCall(-1, Integer.class.getMethod("valueOf", int.class), null, new Object[] {value});
        } catch (NoSuchMethodException e) {
            throw new IllegalStateException(e);
        }
    }

    /** Renders a call of Fixture.call as "call(value);". */
    static final Sender.Renderer RENDERER = (call, counts) -> {
        RenderedCall r = new RenderedCall(call.describe());
        r.code = "call(" + call.args[0] + ");\n";
        return r;
    };

    @Override
    public void close() {
        delete(folder);
    }

    private static void delete(File f) {
        File[] children = f.listFiles();
        if (children != null) {
            for (File c : children) delete(c);
        }
        if (!f.delete()) f.deleteOnExit();
    }
}
