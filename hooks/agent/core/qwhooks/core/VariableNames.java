package qwhooks.core;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Names of the script's variables. The log server's UNIQUE registry gives
 * them, so that they stay unique across threads and VMs of one recording;
 * but the lines of a call are built before the sender asks it. A line
 * therefore holds a placeholder for each new name (reserve); the sender
 * asks the server for the pending names in the order they were reserved
 * (pending, settle) and writes the lines with the names put in (resolve).
 * A placeholder is \u0001 number \u0002, characters that no line of the
 * script holds otherwise (literals escape control characters).
 */
final class VariableNames {
    private static final char OPEN = '\u0001';
    private static final char CLOSE = '\u0002';

    private final List<String> bases = new ArrayList<>();
    private final List<String> names = new ArrayList<>();
    private final Map<String, Integer> localCounts = new HashMap<>();

    /** A placeholder for the next name made of this base. */
    synchronized String reserve(String base) {
        bases.add(base);
        return OPEN + Integer.toString(bases.size() - 1) + CLOSE;
    }

    /** The bases of the names reserved but not settled yet, oldest first. */
    synchronized List<String> pending() {
        return new ArrayList<>(bases.subList(names.size(), bases.size()));
    }

    /**
     * Settles the oldest pending names with the server's counts for their
     * bases, in order. A count that is not a positive number (no server, an
     * error reply) is replaced by a count of this VM's own.
     */
    synchronized void settle(List<String> counts) {
        for (String count : counts) {
            String base = bases.get(names.size());
            if (!isCount(count)) {
                count = Integer.toString(localCounts.merge(base, 1, Integer::sum));
            }
            bases.set(names.size(), null);  // settled: only its name is needed now
            names.add(base + count);
        }
    }

    /** Whether the text is a positive decimal number without a leading zero (a count of the server). */
    static boolean isCount(String text) {
        if (text == null || text.isEmpty() || text.charAt(0) == '0') return false;
        for (int i = 0; i < text.length(); i++) {
            if (text.charAt(i) < '0' || text.charAt(i) > '9') return false;
        }
        return true;
    }

    static boolean hasPlaceholder(String text) {
        return text.indexOf(OPEN) >= 0;
    }

    /** The text with every settled placeholder replaced by its name. */
    synchronized String resolve(String text) {
        int open = text.indexOf(OPEN);
        if (open < 0) return text;
        StringBuilder b = new StringBuilder(text.length() + 16);
        int from = 0;
        while (open >= 0) {
            int close = text.indexOf(CLOSE, open);
            if (close < 0) break;
            int id = Integer.parseInt(text.substring(open + 1, close));
            b.append(text, from, open).append(id < names.size() ? names.get(id) : "unnamed" + id);
            from = close + 1;
            open = text.indexOf(OPEN, from);
        }
        return b.append(text, from, text.length()).toString();
    }
}
