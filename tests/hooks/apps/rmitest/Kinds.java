package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Calls with an argument of each kind the recording writes. */
public interface Kinds extends Remote {
    String primitives(int i, long l, double d, float f, boolean b, char c, short s, byte y) throws RemoteException;

    String texts(String text, String none) throws RemoteException;

    String arrays(int[] numbers, String[] words) throws RemoteException;

    /** A Serializable value object, changed by the client after the call. */
    String value(Point p) throws RemoteException;

    String choice(Color c) throws RemoteException;

    int twice(int n) throws RemoteException;

    /** Always ends with a RemoteException. */
    void fail(String why) throws RemoteException;
}
