package demo.bank;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintWriter;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.Map;

/**
 * The bank's server: one line per request, one line per answer, on
 * 127.0.0.1. Requests: OPEN owner, DEPOSIT account amount, TRANSFER from to
 * amount, BALANCE account. Answers: the number, or "ERR text". Its threads
 * are daemons, so it ends with the program that started it.
 */
public final class BankServer {
    private final ServerSocket socket;
    private final Map<Integer, Long> balances = new HashMap<>();
    private int nextAccount = 1001;

    private BankServer(ServerSocket socket) {
        this.socket = socket;
    }

    /** Listens on the port (0: any free port) and serves in the background. */
    public static BankServer start(int port) throws IOException {
        BankServer server = new BankServer(new ServerSocket(port, 50, InetAddress.getLoopbackAddress()));
        Thread acceptor = new Thread(server::acceptLoop, "bank-server");
        acceptor.setDaemon(true);
        acceptor.start();
        return server;
    }

    public int port() {
        return socket.getLocalPort();
    }

    private void acceptLoop() {
        while (!socket.isClosed()) {
            try {
                Socket client = socket.accept();
                Thread t = new Thread(() -> serve(client), "bank-connection");
                t.setDaemon(true);
                t.start();
            } catch (IOException e) {
                return;
            }
        }
    }

    private void serve(Socket client) {
        try (Socket s = client;
             BufferedReader in = new BufferedReader(new InputStreamReader(s.getInputStream(), StandardCharsets.UTF_8));
             PrintWriter out = new PrintWriter(s.getOutputStream(), true, StandardCharsets.UTF_8)) {
            String line;
            while ((line = in.readLine()) != null) out.println(answer(line.trim().split(" +")));
        } catch (IOException e) {
            // the client went away
        }
    }

    synchronized String answer(String[] request) {
        try {
            switch (request[0]) {
            case "OPEN":
                int account = nextAccount++;
                balances.put(account, 0L);
                return Integer.toString(account);
            case "DEPOSIT":
                return Long.toString(add(Integer.parseInt(request[1]), Long.parseLong(request[2])));
            case "TRANSFER": {
                int from = Integer.parseInt(request[1]);
                int to = Integer.parseInt(request[2]);
                long amount = Long.parseLong(request[3]);
                if (!balances.containsKey(to)) return "ERR no account " + to;
                long left = add(from, -amount);
                add(to, amount);
                return Long.toString(left);
            }
            case "BALANCE":
                return Long.toString(add(Integer.parseInt(request[1]), 0));
            default:
                return "ERR unknown request " + request[0];
            }
        } catch (RuntimeException e) {
            return "ERR " + e.getMessage();
        }
    }

    private long add(int account, long amount) {
        Long old = balances.get(account);
        if (old == null) throw new IllegalArgumentException("no account " + account);
        balances.put(account, old + amount);
        return old + amount;
    }

    /** Serves on the port given as the only argument until the program is ended. */
    public static void main(String[] args) throws Exception {
        BankServer server = start(Integer.parseInt(args[0]));
        System.out.println("bank server on port " + server.port());
        Thread.currentThread().join();
    }
}
