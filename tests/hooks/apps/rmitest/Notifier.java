package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

public interface Notifier extends Remote {
    void subscribe(Listener l) throws RemoteException;

    /** Tells every subscriber, then answers. */
    String fire(String event) throws RemoteException;

    void unsubscribe(Listener l) throws RemoteException;
}
