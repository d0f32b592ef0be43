package rmitest;

import java.rmi.registry.LocateRegistry;
import java.rmi.server.UnicastRemoteObject;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * Asks the board to post later and waits for its watcher to be told before
 * it posts again: the callback reaches it between two calls.
 */
public final class AwaitClient {
    static final class Waiting implements Watcher {
        final CountDownLatch told = new CountDownLatch(1);

        public void posted(String text, int number) {
            System.out.println("posted " + text + " " + number);
            if (text.equals("soon")) told.countDown();
        }
    }

    public static void main(String[] args) throws Exception {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        Board board = (Board) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("board");
        Waiting watcher = new Waiting();
        UnicastRemoteObject.exportObject(watcher, 0);
        board.subscribe(watcher);
        board.postLater("soon");
        if (!watcher.told.await(20, TimeUnit.SECONDS)) throw new IllegalStateException("never told");
        board.post("then");
        board.unsubscribe(watcher);
        UnicastRemoteObject.unexportObject(watcher, true);
    }
}
