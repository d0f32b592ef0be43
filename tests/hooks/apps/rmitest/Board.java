package rmitest;

import java.rmi.Remote;
import java.rmi.RemoteException;

/** Posts to the watchers that clients export and subscribe. */
public interface Board extends Remote {
    /** Logs how many of the watchers ever subscribed still answer (this one included). */
    void subscribe(Watcher w) throws RemoteException;

    /** Tells every subscribed watcher before it answers. */
    void post(String text) throws RemoteException;

    /** Answers at once; tells the subscribed watchers a moment later, from a thread of its own. */
    void postLater(String text) throws RemoteException;

    void unsubscribe(Watcher w) throws RemoteException;

    /** Only logs the call. */
    void hello(Watcher w) throws RemoteException;
}
