package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

public interface ShopSession extends Remote {
    Cart cart(String name) throws RemoteException;

    void logout() throws RemoteException;
}
