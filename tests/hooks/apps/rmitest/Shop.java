package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** The start of a factory chain: login gives a session, the session a cart. */
public interface Shop extends Remote {
    ShopSession login(String user) throws RemoteException;

    /** A remote object of a package-private interface. */
    Remote hidden() throws RemoteException;
}
