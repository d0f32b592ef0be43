package qwhooks.core;

import java.io.BufferedInputStream;
import java.io.ByteArrayInputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A log server inside the test's VM, on loopback: it speaks the log
 * server's framing, keeps every request (with its connection and time) and
 * answers as the test's Policy says: by default "OK", for UNIQUE the
 * count of the key, for RESERVE the first of the counts it takes. Every connection is served by a thread of its own;
 * close() ends them all.
 */
final class MemoryLogServer implements AutoCloseable {
    /** No reply: the server goes on reading. */
    static final String SILENT = "\u0000silent";
    /** The connection is closed instead of answered. */
    static final String CLOSE = "\u0000close";

    static final class Request {
        final int connection;
        final String type;
        final List<String> args;
        final long nanos = System.nanoTime();

        Request(int connection, String type, List<String> args) {
            this.connection = connection;
            this.type = type;
            this.args = args;
        }

        @Override
        public String toString() {
            return connection + ":" + type + args;
        }
    }

    /** The reply to the n-th request (from 0, all connections counted), or SILENT or CLOSE. */
    interface Policy {
        String reply(int n, Request request, String usual);
    }

    private final ServerSocket listener;
    private final List<Request> requests = new ArrayList<>();
    private final List<Socket> sockets = new ArrayList<>();
    private final Map<String, Integer> counts = new HashMap<>();
    private volatile Policy policy = (n, r, usual) -> usual;
    private int connections;
    private volatile boolean knowsReserve = true;

    MemoryLogServer() throws IOException {
        listener = new ServerSocket(0, 50, InetAddress.getLoopbackAddress());
        Thread accept = new Thread(this::accept, "memory-log-server");
        accept.setDaemon(true);
        accept.start();
    }

    /** A server of before RESERVE: it answers it "OK" and counts nothing. */
    MemoryLogServer withoutReserve() {
        knowsReserve = false;
        return this;
    }

    MemoryLogServer answering(Policy p) {
        policy = p;
        return this;
    }

    /** Connects as the hooks do, with this read timeout. */
    Sender.Connector connector(final int readTimeoutMs) {
        return () -> LogChannel.connect("127.0.0.1:" + listener.getLocalPort(), 2000, readTimeoutMs, null);
    }

    synchronized List<Request> requests() {
        return new ArrayList<>(requests);
    }

    synchronized int connections() {
        return connections;
    }

    /** The CODE items of every MULTI, in the order they arrived, "CODE:" taken off. */
    synchronized List<String> code() {
        List<String> code = new ArrayList<>();
        for (Request r : requests) {
            if (!r.type.equals("MULTI")) continue;
            for (String a : r.args) {
                if (a.startsWith("CODE:")) code.add(a.substring(5));
            }
        }
        return code;
    }

    /** Waits (at most `ms`) until `n` CODE items have arrived; whether they have. */
    boolean awaitCode(int n, long ms) throws InterruptedException {
        long end = System.nanoTime() + ms * 1000000L;
        while (code().size() < n) {
            if (System.nanoTime() > end) return false;
            Thread.sleep(10);
        }
        return true;
    }

    private void accept() {
        for (;;) {
            Socket s;
            try {
                s = listener.accept();
            } catch (IOException e) {
                return;
            }
            int id;
            synchronized (this) {
                sockets.add(s);
                id = ++connections;
            }
            Thread t = new Thread(() -> serve(s, id), "memory-log-server-" + id);
            t.setDaemon(true);
            t.start();
        }
    }

    private void serve(Socket s, int id) {
        try {
            DataInputStream in = new DataInputStream(new BufferedInputStream(s.getInputStream()));
            DataOutputStream out = new DataOutputStream(s.getOutputStream());
            for (;;) {
                byte[] payload = new byte[in.readInt()];
                in.readFully(payload);
                DataInputStream frame = new DataInputStream(new ByteArrayInputStream(payload));
                byte[] type = new byte[frame.readUnsignedShort()];
                frame.readFully(type);
                List<String> args = new ArrayList<>();
                for (int i = frame.readShort(); i > 0; i--) {
                    int length = frame.readInt();
                    byte[] arg = new byte[Math.max(length, 0)];
                    frame.readFully(arg);
                    args.add(length < 0 ? null : new String(arg, StandardCharsets.ISO_8859_1));
                }
                Request r = new Request(id, new String(type, StandardCharsets.ISO_8859_1), args);
                String reply;
                synchronized (this) {
                    requests.add(r);
                    String usual = "OK";
                    if (r.type.equals("UNIQUE")) usual = Integer.toString(counts.merge(args.get(0), 1, Integer::sum));
                    if (r.type.equals("RESERVE") && knowsReserve) {
                        int n = Integer.parseInt(args.get(1));
                        usual = Integer.toString(counts.merge(args.get(0), n, Integer::sum) - n + 1);
                    }
                    reply = policy.reply(requests.size() - 1, r, usual);
                }
                if (reply.equals(CLOSE)) {
                    s.close();
                    return;
                }
                if (reply.equals(SILENT)) continue;
                byte[] b = reply.getBytes(StandardCharsets.ISO_8859_1);
                out.writeInt(b.length);
                out.write(b);
                out.flush();
            }
        } catch (IOException e) {
            // the connection ended
        }
    }

    @Override
    public synchronized void close() throws IOException {
        listener.close();
        for (Socket s : sockets) s.close();
    }
}
