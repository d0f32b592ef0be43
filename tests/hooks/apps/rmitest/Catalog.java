package rmitest;

import java.io.Serializable;
import java.rmi.Remote;
import java.rmi.RemoteException;
import java.util.List;
import java.util.Map;

/**
 * A result of each kind of type: arrays of several dimensions, a nested
 * class, collections. (A remote method cannot return a class that is not
 * public: the stub, a proxy of another module, cannot load it. Parcels
 * makes those, locally.)
 */
public interface Catalog extends Remote {
    /** A value class nested in the interface. */
    final class Entry implements Serializable {
        private static final long serialVersionUID = 1L;
        public final String name;
        public final int price;

        public Entry(String name, int price) {
            this.name = name;
            this.price = price;
        }

        @Override
        public String toString() {
            return name + "=" + price;
        }
    }

    int[] reserve(int count) throws RemoteException;

    String[][] grid(int rows) throws RemoteException;

    long[][][] cube() throws RemoteException;

    Entry entry(String name) throws RemoteException;

    Entry[] entries() throws RemoteException;

    List<Entry> list() throws RemoteException;

    Map<String, Integer> stock() throws RemoteException;

    String weigh(Parcel parcel) throws RemoteException;

    String measure(Sized sized) throws RemoteException;
}
