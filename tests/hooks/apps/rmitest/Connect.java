package rmitest;

import java.rmi.registry.LocateRegistry;

/** The application's own connect helper, which user.hooks names. */
public final class Connect {
    private Connect() {}

    public static Kinds kinds(String host, int port) throws Exception {
        return (Kinds) LocateRegistry.getRegistry(host, port).lookup("kinds");
    }
}
