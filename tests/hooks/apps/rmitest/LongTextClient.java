package rmitest;

import java.rmi.registry.LocateRegistry;

/** Passes a text longer than a constant of a class file can hold (65,535 bytes), and one just below. */
public final class LongTextClient {
    public static void main(String[] args) throws Exception {
        Kinds kinds = (Kinds) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("kinds");
        StringBuilder b = new StringBuilder();
        for (int i = 0; b.length() < 70000; i++) b.append("line ").append(i).append(" \"\u00e9\u20ac\"\n");
        kinds.texts(b.substring(0, 70000), null);
        kinds.texts(b.substring(0, 21000), "short");
        System.exit(0);
    }
}
