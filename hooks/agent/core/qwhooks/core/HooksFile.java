package qwhooks.core;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.List;

/**
 * Reads a .hooks file (format in docs/hooks-files.md): "[class]" opens a
 * section, each following line names a method of that class ("*" for all);
 * "@protocol NAME" makes the sections after it apply only when jrecord.ini's
 * Protocol is NAME ("@protocol *": always); "#" starts a comment line. A
 * line that cannot be used is reported in hook.log and the rest apply.
 */
final class HooksFile {
    private HooksFile() {}

    static void read(File file, String protocol, HookTable into, HookLog log) {
        List<String> lines;
        try {
            lines = Files.readAllLines(file.toPath(), StandardCharsets.ISO_8859_1);
        } catch (IOException e) {
            log.line("cannot read " + file + ": " + e);
            return;
        }
        String section = null;
        boolean applies = true;
        int used = 0;
        for (int n = 1; n <= lines.size(); n++) {
            String line = lines.get(n - 1).trim();
            if (line.isEmpty() || line.startsWith("#")) continue;
            String problem = null;
            if (line.startsWith("@protocol")) {
                String name = line.substring("@protocol".length()).trim();
                if (name.isEmpty()) problem = "@protocol names no protocol";
                else applies = name.equals("*") || name.equalsIgnoreCase(protocol);
                section = null;
            } else if (line.startsWith("[")) {
                String name = line.endsWith("]") ? line.substring(1, line.length() - 1).trim() : "";
                if (!isClassName(name)) {
                    problem = "not a class section: " + line;
                    section = null;
                } else {
                    section = name;
                }
            } else if (section == null) {
                problem = "a method outside any class section: " + line;
            } else if (!line.equals("*") && !isIdentifier(line)) {
                problem = "not a method name: " + line;
            } else if (applies) {
                into.add(section, line);
                used++;
            }
            if (problem != null) log.line(file.getName() + " line " + n + ": " + problem + "; ignored");
        }
        log.line("read " + file + ": " + used + " entries for the protocol " + protocol);
    }

    static boolean isClassName(String s) {
        if (s.isEmpty()) return false;
        for (String part : s.split("\\.", -1)) {
            if (!isIdentifier(part.replace('$', '_'))) return false;
        }
        return true;
    }

    static boolean isIdentifier(String s) {
        if (s.isEmpty() || !Character.isJavaIdentifierStart(s.charAt(0))) return false;
        for (int i = 1; i < s.length(); i++) {
            if (!Character.isJavaIdentifierPart(s.charAt(i))) return false;
        }
        return true;
    }
}
