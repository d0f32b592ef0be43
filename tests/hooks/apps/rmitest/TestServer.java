package rmitest;

import java.io.PrintStream;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.rmi.Remote;
import java.rmi.RemoteException;
import java.rmi.registry.LocateRegistry;
import java.rmi.registry.Registry;
import java.rmi.server.RMIServerSocketFactory;
import java.rmi.server.UnicastRemoteObject;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The remote objects of the recording tests, in a registry on 127.0.0.1:
 * "kinds", "shop", "notifier", "counting" (served through a stub class).
 * Every call that arrives is one line of the call log (the second
 * argument). Runs until it is ended.
 */
public final class TestServer {
    static final RMIServerSocketFactory LOOPBACK = port -> new ServerSocket(port, 50, InetAddress.getLoopbackAddress());
    static PrintStream log;

    static synchronized void called(String line) {
        log.println(line);
        log.flush();
    }

    static <T extends Remote> T export(T o) throws RemoteException {
        UnicastRemoteObject.exportObject(o, 0, null, LOOPBACK);
        return o;
    }

    static final class KindsImpl implements Kinds {
        public String primitives(int i, long l, double d, float f, boolean b, char c, short s, byte y) {
            String r = "primitives(" + i + ", " + l + ", " + d + ", " + f + ", " + b + ", " + c + ", " + s + ", " + y + ")";
            called(r);
            return r;
        }

        public String texts(String text, String none) {
            called("texts(" + text + ", " + none + ")");
            return text.toUpperCase();
        }

        public String arrays(int[] numbers, String[] words) {
            called("arrays(" + Arrays.toString(numbers) + ", " + Arrays.toString(words) + ")");
            return "ok";
        }

        public String value(Point p) {
            called("value(" + p + ")");
            return p.label;
        }

        public String choice(Color c) {
            called("choice(" + c + ")");
            return c.name();
        }

        public int twice(int n) {
            called("twice(" + n + ")");
            return 2 * n;
        }

        public void fail(String why) throws RemoteException {
            called("fail(" + why + ")");
            throw new RemoteException("failed as asked: " + why);
        }
    }

    static final class ShopImpl implements Shop {
        public ShopSession login(String user) throws RemoteException {
            called("login(" + user + ")");
            return export(new SessionImpl(user));
        }

        public Remote hidden() throws RemoteException {
            called("hidden()");
            return export(new HiddenImpl());
        }
    }

    static final class HiddenImpl implements Hidden {
        public String secret() {
            called("secret()");
            return "s";
        }
    }

    static final class SessionImpl implements ShopSession {
        private final String user;

        SessionImpl(String user) {
            this.user = user;
        }

        public Cart cart(String name) throws RemoteException {
            called("cart(" + user + ", " + name + ")");
            return export(new CartImpl(user + "/" + name));
        }

        public void logout() {
            called("logout(" + user + ")");
        }
    }

    static final class CartImpl implements Cart {
        private final String name;
        private final List<String> items = new ArrayList<>();

        CartImpl(String name) {
            this.name = name;
        }

        public synchronized int add(String item, int quantity) {
            called("add(" + name + ", " + item + ", " + quantity + ")");
            items.add(quantity + " " + item);
            return items.size();
        }

        public synchronized String checkout() {
            called("checkout(" + name + ") " + items);
            return items.toString();
        }
    }

    static final class NotifierImpl implements Notifier {
        private final List<Listener> listeners = new ArrayList<>();
        private int count;

        public synchronized void subscribe(Listener l) {
            called("subscribe(" + (l == null ? "null" : "listener") + ")");
            listeners.add(l);
        }

        public synchronized String fire(String event) throws RemoteException {
            called("fire(" + event + ")");
            count++;
            for (Listener l : listeners) l.heard(event, count);
            return event + " " + count;
        }

        public synchronized void unsubscribe(Listener l) {
            called("unsubscribe(" + listeners.remove(l) + ")");
        }
    }

    public static void main(String[] args) throws Exception {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        log = new PrintStream(args[1], "UTF-8");
        Registry registry = LocateRegistry.createRegistry(Integer.parseInt(args[0]), null, LOOPBACK);
        registry.rebind("kinds", export(new KindsImpl()));
        registry.rebind("shop", export(new ShopImpl()));
        registry.rebind("notifier", export(new NotifierImpl()));
        registry.rebind("counting", export(new CountingImpl()));
        System.out.println("test server on port " + args[0]);
        Thread.currentThread().join();
    }
}
