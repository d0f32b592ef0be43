package rmitest;

import java.rmi.Remote;
import java.rmi.registry.LocateRegistry;

/**
 * A factory chain: login gives a session, the session carts; each returned
 * remote object is used by later calls. Also a remote object whose only
 * remote interface is not public.
 */
public final class FactoryClient {
    public static void main(String[] args) throws Exception {
        Shop shop = (Shop) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("shop");
        ShopSession session = shop.login("carol");
        Cart food = session.cart("food");
        Cart books = session.cart("books");
        food.add("apple", 3);
        books.add("novel", 1);
        food.add("pear", 2);
        food.checkout();
        Remote hidden = shop.hidden();
        System.out.println("hidden: " + hidden.getClass().getInterfaces()[0].getName());
        session.logout();
        System.exit(0);
    }
}
