package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Numbered tickets for several workers at once. */
public interface Tickets extends Remote {
    /** A pass for the worker, made by the server. */
    long open(String worker) throws RemoteException;

    /** The next ticket number (shared by all workers: 1, 2, ...). */
    int take(long pass, int counter) throws RemoteException;
}
