package demo.bank;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** A client's listener, exported by the client: the server calls it when a balance changed. */
public interface BankListener extends Remote {
    void balanceChanged(int account, long balance) throws RemoteException;
}
