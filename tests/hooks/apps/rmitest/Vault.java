package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;
import java.util.List;

/**
 * Values the server makes and the client passes back: a session (token and
 * account in a value object), shelf names in an array, receipts in a list,
 * a stamp as a whole result. A fresh server makes other values, and knows
 * only its own.
 */
public interface Vault extends Remote {
    Pass login(String user, String password) throws RemoteException;

    String[] shelves(String token) throws RemoteException;

    List<Long> receipts(String token) throws RemoteException;

    long stamp() throws RemoteException;

    /** A small number that differs from run to run of the server. */
    int level() throws RemoteException;

    void put(String token, long account, String shelf, int slot) throws RemoteException;

    void confirm(String token, long receipt, long stamp) throws RemoteException;

    void greet(String user, String token) throws RemoteException;

    void logout(Pass pass) throws RemoteException;
}
