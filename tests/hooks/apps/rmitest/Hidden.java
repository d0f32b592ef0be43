package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Not public: a script cannot name it. */
interface Hidden extends Remote {
    String secret() throws RemoteException;
}
