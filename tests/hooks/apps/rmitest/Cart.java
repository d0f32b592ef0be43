package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

public interface Cart extends Remote {
    int add(String item, int quantity) throws RemoteException;

    String checkout() throws RemoteException;
}
