package rmitest;

import java.rmi.Naming;

/** Naming.lookup with an rmi: URL, then a call of the looked-up object. */
public final class NamingClient {
    public static void main(String[] args) throws Exception {
        Kinds kinds = (Kinds) Naming.lookup("rmi://127.0.0.1:" + args[0] + "/kinds");
        kinds.texts("by name", "x");
        System.exit(0);
    }
}
