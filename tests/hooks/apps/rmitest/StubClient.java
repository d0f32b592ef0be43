package rmitest;

import java.rmi.registry.LocateRegistry;
import java.rmi.server.RemoteStub;

/** Calls through an rmic-style stub class; ends at once, unrecorded, when the registry gives no such stub. */
public final class StubClient {
    @SuppressWarnings("deprecation")  // RemoteStub: the rmic-style stub's class
    public static void main(String[] args) throws Exception {
        Object counting = LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("counting");
        if (!(counting instanceof RemoteStub)) {
            System.out.println("not a stub class: " + counting.getClass());
            System.exit(3);
        }
        Counting c = (Counting) counting;
        c.next("first");
        c.next("second");
        System.exit(0);
    }
}
