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
import java.security.SecureRandom;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.UUID;

/**
 * The remote objects of the recording tests, in a registry on 127.0.0.1:
 * "kinds", "shop", "notifier", "counting" (served through a stub class),
 * "vault", "catalog", "board", "tickets". Every call that arrives is one
 * line of the call log (the second argument); values the server makes at
 * random are logged by what they are, not by their text. The third
 * argument, when given, is the role of this run ("recorded", "replayed"):
 * the vault's level depends on it. Runs until it is ended.
 */
public final class TestServer {
    static final RMIServerSocketFactory LOOPBACK = port -> new ServerSocket(port, 50, InetAddress.getLoopbackAddress());
    static PrintStream log;
    static String role = "recorded";
    static final SecureRandom RANDOM = new SecureRandom();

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

    /** Knows only the values it made itself; logs each argument by what it is. */
    static final class VaultImpl implements Vault {
        private final Map<String, Pass> passes = new HashMap<>();
        private final Map<String, List<String>> shelves = new HashMap<>();
        private final Map<String, List<Long>> receipts = new HashMap<>();
        private long stamp;

        private String who(String token) {
            Pass p = passes.get(token);
            return p == null ? "an unknown token" : "the token of " + p.user;
        }

        public synchronized Pass login(String user, String password) {
            called("login(" + user + ", " + password + ")");
            Pass p = new Pass(UUID.randomUUID().toString(), user, 1000000 + RANDOM.nextInt(900000000));
            passes.put(p.token, p);
            return p;
        }

        public synchronized String[] shelves(String token) {
            called("shelves(" + who(token) + ")");
            List<String> names = new ArrayList<>();
            for (int i = 0; i < 3; i++) names.add("shelf-" + Long.toHexString(RANDOM.nextLong()));
            shelves.put(token, names);
            return names.toArray(new String[0]);
        }

        public synchronized List<Long> receipts(String token) {
            called("receipts(" + who(token) + ")");
            List<Long> made = new ArrayList<>();
            for (int i = 0; i < 2; i++) made.add(5000000000L + RANDOM.nextInt(1000000000));
            receipts.put(token, made);
            return new ArrayList<>(made);
        }

        public synchronized long stamp() {
            called("stamp()");
            stamp = System.currentTimeMillis() * 1000 + RANDOM.nextInt(1000);
            return stamp;
        }

        public synchronized int level() {
            called("level()");
            return role.equals("recorded") ? 2 : 3;
        }

        public synchronized void put(String token, long account, String shelf, int slot) {
            Pass p = passes.get(token);
            List<String> names = shelves.get(token);
            called("put(" + who(token) + ", " + (p != null && p.getAccount() == account ? "its account" : "another account")
                   + ", " + (names != null && names.contains(shelf) ? "its shelf " + (names.indexOf(shelf) + 1) : "an unknown shelf")
                   + ", slot " + slot + ")");
        }

        public synchronized void confirm(String token, long receipt, long stamp) {
            List<Long> made = receipts.get(token);
            called("confirm(" + who(token) + ", " + (made != null && made.contains(receipt) ? "its receipt " + (made.indexOf(receipt) + 1)
                                                      : "an unknown receipt") + ", "
                   + (stamp == this.stamp ? "the stamp" : "another stamp") + ")");
        }

        public synchronized void greet(String user, String token) {
            called("greet(" + user + ", " + who(token) + ")");
        }

        public synchronized void logout(Pass pass) {
            Pass p = passes.get(pass.token);
            called("logout(" + who(pass.token) + (p != null && p.getAccount() == pass.getAccount() ? " with its account" : " with another account") + ")");
        }
    }

    static final class CatalogImpl implements Catalog {
        public int[] reserve(int count) {
            called("reserve(" + count + ")");
            int[] seats = new int[count];
            for (int i = 0; i < count; i++) seats[i] = 10 + i;
            return seats;
        }

        public String[][] grid(int rows) {
            called("grid(" + rows + ")");
            return new String[][] {{"a", "b"}, {"c"}};
        }

        public long[][][] cube() {
            called("cube()");
            return new long[][][] {{{1L}}};
        }

        public Entry entry(String name) {
            called("entry(" + name + ")");
            return new Entry(name, 3);
        }

        public Entry[] entries() {
            called("entries()");
            return new Entry[] {new Entry("tea", 3), new Entry("jam", 4)};
        }

        public List<Entry> list() {
            called("list()");
            return new ArrayList<>(Arrays.asList(entries()));
        }

        public Map<String, Integer> stock() {
            called("stock()");
            Map<String, Integer> m = new LinkedHashMap<>();
            m.put("tea", 7);
            return m;
        }

        public String weigh(Parcel parcel) {
            called("weigh(" + parcel.label + ")");
            return parcel.label;
        }

        public String measure(Sized sized) {
            called("measure(" + sized.size() + ")");
            return "ok";
        }
    }

    /**
     * Keeps every watcher ever subscribed: at each subscription it logs how
     * many of them still answer (a watcher its client unexported, or whose
     * VM ended, does not).
     */
    static final class BoardImpl implements Board {
        private final List<Watcher> subscribed = new ArrayList<>();
        private final List<Watcher> ever = new ArrayList<>();
        private int number;

        public synchronized void subscribe(Watcher w) {
            ever.add(w);
            subscribed.add(w);
            int answering = 0;
            for (Watcher each : ever) {
                try {
                    each.posted("are you there?", 0);
                    answering++;
                } catch (RemoteException e) {
                    // unexported, or its VM is gone
                }
            }
            called("subscribe(watchers answering: " + answering + ")");
        }

        public synchronized void post(String text) throws RemoteException {
            called("post(" + text + ")");
            number++;
            for (Watcher w : subscribed) w.posted(text, number);
        }

        public synchronized void postLater(final String text) {
            called("postLater(" + text + ")");
            final int n = ++number;
            final List<Watcher> to = new ArrayList<>(subscribed);
            Thread later = new Thread(() -> {
                try {
                    Thread.sleep(300);
                    // Logged before the watchers hear of it: a client that
                    // waits for them logs its next call after this line.
                    called("telling " + to.size() + " watchers of " + text);
                    for (Watcher w : to) w.posted(text, n);
                } catch (InterruptedException | RemoteException e) {
                    called("could not tell of " + text + ": " + e);
                }
            }, "later");
            later.setDaemon(true);
            later.start();
        }

        public synchronized void unsubscribe(Watcher w) {
            called("unsubscribe(" + subscribed.remove(w) + ")");
        }

        public void hello(Watcher w) {
            called("hello(" + (w == null ? "null" : "watcher") + ")");
        }
    }

    /** Logs each worker's calls by the worker's name ("A: ..."), so each worker's order can be compared. */
    static final class TicketsImpl implements Tickets {
        private final Map<Long, String> passes = new HashMap<>();
        private int tickets;

        public synchronized long open(String worker) {
            called(worker + ": open");
            long pass = 1000000000L + RANDOM.nextInt(1000000000);
            passes.put(pass, worker);
            return pass;
        }

        public synchronized int take(long pass, int counter) {
            String worker = passes.get(pass);
            called((worker == null ? "?" : worker) + ": take " + counter + (worker == null ? " with an unknown pass" : ""));
            return ++tickets;
        }
    }

    public static void main(String[] args) throws Exception {
        System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        log = new PrintStream(args[1], "UTF-8");
        if (args.length > 2) role = args[2];
        Registry registry = LocateRegistry.createRegistry(Integer.parseInt(args[0]), null, LOOPBACK);
        registry.rebind("kinds", export(new KindsImpl()));
        registry.rebind("shop", export(new ShopImpl()));
        registry.rebind("notifier", export(new NotifierImpl()));
        registry.rebind("counting", export(new CountingImpl()));
        registry.rebind("vault", export(new VaultImpl()));
        registry.rebind("catalog", export(new CatalogImpl()));
        registry.rebind("board", export(new BoardImpl()));
        registry.rebind("tickets", export(new TicketsImpl()));
        System.out.println("test server on port " + args[0]);
        Thread.currentThread().join();
    }
}
