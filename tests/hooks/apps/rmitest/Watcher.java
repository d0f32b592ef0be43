package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Exported by a client; the board calls it. */
public interface Watcher extends Remote {
    void posted(String text, int number) throws RemoteException;
}
