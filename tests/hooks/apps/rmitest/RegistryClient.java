package rmitest;

import java.rmi.RemoteException;
import java.rmi.registry.LocateRegistry;
import java.rmi.registry.Registry;

/**
 * LocateRegistry.getRegistry(host, port).lookup: calls with each kind of
 * argument, a value object changed after its call, a result passed on, and
 * a call that ends with an exception followed by more calls.
 */
public final class RegistryClient {
    public static void main(String[] args) throws Exception {
        Registry registry = LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0]));
        Kinds kinds = (Kinds) registry.lookup("kinds");
        kinds.primitives(-7, 1L << 40, 2.5, -0.25f, true, '\'', (short) 300, (byte) -2);
        kinds.texts("tab\there \"quoted\" \u00e9", null);
        kinds.arrays(new int[] {3, 1, 2}, new String[] {"a", null, "c\\d"});
        Point p = new Point(1, 2, "first");
        kinds.value(p);
        p.x = 99;  // after the call: the recorded value stays as it was sent
        p.label = "changed";
        kinds.value(new Point(5, 6, "second"));
        kinds.choice(Color.GREEN);
        int two = kinds.twice(21);
        kinds.twice(two);
        try {
            kinds.fail("on purpose");
        } catch (RemoteException e) {
            System.out.println("caught " + e.getMessage());
        }
        kinds.twice(4);
        System.exit(0);
    }
}
