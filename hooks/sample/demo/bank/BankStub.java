package demo.bank;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintWriter;
import java.net.Socket;
import java.nio.charset.StandardCharsets;
import java.rmi.RemoteException;
import java.util.ArrayList;
import java.util.List;

/** The client's side of the bank: each call is a request to the server. */
public final class BankStub implements Bank {
    private final Socket socket;
    private final BufferedReader in;
    private final PrintWriter out;
    private final List<BankListener> listeners = new ArrayList<>();

    private BankStub(Socket socket) throws IOException {
        this.socket = socket;
        this.in = new BufferedReader(new InputStreamReader(socket.getInputStream(), StandardCharsets.UTF_8));
        this.out = new PrintWriter(socket.getOutputStream(), true, StandardCharsets.UTF_8);
    }

    /** Connects to the bank's server. */
    public static Bank connect(String host, int port) throws RemoteException {
        try {
            return new BankStub(new Socket(host, port));
        } catch (IOException e) {
            throw new RemoteException("cannot reach the bank at " + host + ":" + port, e);
        }
    }

    private String call(String request) throws RemoteException {
        String answer;
        try {
            out.println(request);
            answer = in.readLine();
        } catch (IOException e) {
            throw new RemoteException("the bank went away", e);
        }
        if (answer == null) throw new RemoteException("the bank closed the connection");
        if (answer.startsWith("ERR")) throw new RemoteException(answer.substring(3).trim());
        return answer;
    }

    private long changed(int account, long balance) {
        for (BankListener l : listeners) l.balanceChanged(account, balance);
        return balance;
    }

    @Override
    public int openAccount(String owner) throws RemoteException {
        return Integer.parseInt(call("OPEN " + owner.replace(' ', '_')));
    }

    @Override
    public long deposit(int account, long amount) throws RemoteException {
        return changed(account, Long.parseLong(call("DEPOSIT " + account + " " + amount)));
    }

    @Override
    public long transfer(int from, int to, long amount) throws RemoteException {
        return changed(from, Long.parseLong(call("TRANSFER " + from + " " + to + " " + amount)));
    }

    @Override
    public long balance(int account) throws RemoteException {
        return Long.parseLong(call("BALANCE " + account));
    }

    @Override
    public void addListener(BankListener listener) {
        listeners.add(listener);
    }

    @Override
    public void close() throws RemoteException {
        try {
            socket.close();
        } catch (IOException e) {
            throw new RemoteException("close failed", e);
        }
    }
}
