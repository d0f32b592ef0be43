package rmitest;

import java.rmi.registry.LocateRegistry;
import java.rmi.server.UnicastRemoteObject;

/**
 * Exports a watcher, subscribes it, posts, unsubscribes and unexports it;
 * then exports a second one that it hands over and never unexports, and
 * ends with System.exit.
 */
public final class BoardClient {
    static final class Printing implements Watcher {
        public void posted(String text, int number) {
            System.out.println("posted " + text + " " + number);
        }
    }

    public static void main(String[] args) throws Exception {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        Board board = (Board) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("board");
        Printing watcher = new Printing();
        UnicastRemoteObject.exportObject(watcher, 0);
        board.subscribe(watcher);
        board.post("news");
        board.unsubscribe(watcher);
        UnicastRemoteObject.unexportObject(watcher, true);
        Printing kept = new Printing();
        UnicastRemoteObject.exportObject(kept, 0);
        board.hello(kept);
        System.exit(0);
    }
}
