package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Served through an rmic-style stub class (CountingImpl_Stub). */
public interface Counting extends Remote {
    int next(String why) throws RemoteException;
}
