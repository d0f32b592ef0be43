package demo.bank;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** The bank as its clients see it: every call goes to the bank's server. */
public interface Bank extends Remote {
    /** Opens an account for the owner; gives its number. */
    int openAccount(String owner) throws RemoteException;

    /** Adds the amount; gives the new balance in whole units. */
    long deposit(int account, Money amount) throws RemoteException;

    /** Moves the amount between two accounts; gives the new balance of the first. */
    long transfer(int from, int to, long amount) throws RemoteException;

    long balance(int account) throws RemoteException;

    /** The listener hears of every balance that changes, until close. */
    void addListener(BankListener listener) throws RemoteException;

    /** Forgets this client's listeners. */
    void close() throws RemoteException;
}
