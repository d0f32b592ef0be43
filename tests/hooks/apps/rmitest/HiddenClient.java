package rmitest;

import java.rmi.registry.LocateRegistry;

/** Calls a remote object through its package-private interface. */
public final class HiddenClient {
    public static void main(String[] args) throws Exception {
        Shop shop = (Shop) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("shop");
        Hidden hidden = (Hidden) shop.hidden();
        System.out.println("secret " + hidden.secret());
        shop.login("dave");
        System.exit(0);
    }
}
