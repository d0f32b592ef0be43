package rmitest;

import java.rmi.Naming;

/**
 * Naming.lookup with an rmi: URL, then a call of the looked-up object; a
 * lookup of a name the registry does not hold ends with an exception, and
 * the recording goes on.
 */
public final class NamingClient {
    public static void main(String[] args) throws Exception {
        Kinds kinds = (Kinds) Naming.lookup("rmi://127.0.0.1:" + args[0] + "/kinds");
        kinds.texts("by name", "x");
        try {
            Naming.lookup("rmi://127.0.0.1:" + args[0] + "/missing");
        } catch (java.rmi.NotBoundException e) {
            System.out.println("not bound: " + e.getMessage());
        }
        kinds.twice(3);
        System.exit(0);
    }
}
