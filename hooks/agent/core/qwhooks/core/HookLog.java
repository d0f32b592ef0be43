package qwhooks.core;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * The hooks' own log, hook.log in the script's output folder (the plug-in
 * removes an old one at the start of a recording). Before that folder is
 * known, lines go to the standard error of the VM.
 */
final class HookLog {
    private PrintWriter out;
    /** Lines that name variables not settled yet, held while a call's lines are made. */
    private List<String> held;
    private final Set<String> told = new HashSet<>();

    synchronized void open(File folder) {
        try {
            out = new PrintWriter(new OutputStreamWriter(new FileOutputStream(new File(folder, "hook.log"), true),
                                                         StandardCharsets.UTF_8), true);
        } catch (IOException e) {
            System.err.println("qwhooks: cannot write hook.log in " + folder + ": " + e.getMessage());
        }
    }

    synchronized void line(String text) {
        if (held != null && VariableNames.hasPlaceholder(text)) {
            held.add(text);
            return;
        }
        if (out != null) out.println(text);
        else System.err.println("qwhooks: " + text);
    }

    /** A line written only the first time it is told. */
    synchronized void once(String text) {
        if (told.add(text)) line(text);
    }

    /**
     * From now on, until hold(null), a line that names a variable whose name
     * is not settled yet goes into `into` (the Sender writes it later, the
     * name put in).
     */
    synchronized void hold(List<String> into) {
        held = into;
    }

    /** Several lines, written at once. */
    synchronized void lines(Iterable<String> lines) {
        if (out == null) {
            for (String l : lines) System.err.println("qwhooks: " + l);
            return;
        }
        for (String l : lines) out.print(l + System.lineSeparator());
        out.flush();
    }
}
