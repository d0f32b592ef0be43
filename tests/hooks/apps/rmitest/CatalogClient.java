package rmitest;

import java.rmi.registry.LocateRegistry;
import java.util.List;
import java.util.Map;

/**
 * Takes a result of each kind of type, and two values of classes that are
 * not public from a local factory (recorded through user.hooks), which it
 * passes to the server.
 */
public final class CatalogClient {
    public static void main(String[] args) throws Exception {
        Catalog catalog = (Catalog) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("catalog");
        int[] seats = catalog.reserve(3);
        String[][] grid = catalog.grid(2);
        long[][][] cube = catalog.cube();
        Catalog.Entry entry = catalog.entry("tea");
        Catalog.Entry[] entries = catalog.entries();
        List<Catalog.Entry> list = catalog.list();
        Map<String, Integer> stock = catalog.stock();
        System.out.println(seats.length + " " + grid.length + " " + cube.length + " " + entry + " " + entries.length + " "
                           + list + " " + stock);
        Parcel bundle = Parcels.bundle(4);
        Sized crate = Parcels.crate();
        catalog.weigh(bundle);
        catalog.measure(crate);
        System.exit(0);
    }
}
