package qwhooks;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;

/**
 * The hooks' own log, hook.log in the script's output folder (the plug-in
 * removes an old one at the start of a recording). Before that folder is
 * known, lines go to the standard error of the VM.
 */
public final class HookLog {
    private static PrintWriter out;

    private HookLog() {}

    static synchronized void open(File folder) {
        try {
            out = new PrintWriter(new OutputStreamWriter(new FileOutputStream(new File(folder, "hook.log"), true),
                                                         StandardCharsets.UTF_8), true);
        } catch (IOException e) {
            System.err.println("qwhooks: cannot write hook.log in " + folder + ": " + e.getMessage());
        }
    }

    public static synchronized void line(String text) {
        if (out != null) out.println(text);
        else System.err.println("qwhooks: " + text);
    }

    static synchronized void close() {
        if (out != null) out.close();
        out = null;
    }
}
