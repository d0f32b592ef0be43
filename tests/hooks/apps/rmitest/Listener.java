package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Exported by the client; the server calls it. */
public interface Listener extends Remote {
    void heard(String event, int count) throws RemoteException;
}
