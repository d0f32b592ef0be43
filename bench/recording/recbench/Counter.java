package recbench;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** The remote interface that the benchmark and the recording tests call. */
public interface Counter extends Remote {
    /** The server's answer to n: n + 1. */
    int next(int n) throws RemoteException;

    /** The sum of the values. */
    long sum(int[] values) throws RemoteException;
}
