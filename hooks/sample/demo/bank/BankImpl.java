package demo.bank;

import java.io.PrintStream;
import java.rmi.RemoteException;
import java.rmi.server.UnicastRemoteObject;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** The bank itself, exported by the server. */
final class BankImpl extends UnicastRemoteObject implements Bank {
    private static final long serialVersionUID = 1L;
    private final transient PrintStream log;
    private final Map<Integer, Long> balances = new HashMap<>();
    private final List<BankListener> listeners = new ArrayList<>();
    private int nextAccount = 1001;

    BankImpl(PrintStream log) throws RemoteException {
        super(0, null, BankServer.LOOPBACK);
        this.log = log;
    }

    private void called(String call) {
        if (log != null) {
            log.println(call);
            log.flush();
        }
    }

    @Override
    public synchronized int openAccount(String owner) {
        called("openAccount(" + owner + ")");
        int account = nextAccount++;
        balances.put(account, 0L);
        return account;
    }

    @Override
    public synchronized long deposit(int account, Money amount) throws RemoteException {
        called("deposit(" + account + ", " + amount + ")");
        return changed(account, add(account, amount.amount()));
    }

    @Override
    public synchronized long transfer(int from, int to, long amount) throws RemoteException {
        called("transfer(" + from + ", " + to + ", " + amount + ")");
        if (!balances.containsKey(to)) throw new RemoteException("no account " + to);
        long left = add(from, -amount);
        add(to, amount);
        return changed(from, left);
    }

    @Override
    public synchronized long balance(int account) throws RemoteException {
        called("balance(" + account + ")");
        return add(account, 0);
    }

    @Override
    public synchronized void addListener(BankListener listener) {
        called("addListener(" + (listener == null ? "null" : "listener") + ")");
        listeners.add(listener);
    }

    @Override
    public synchronized void close() {
        called("close()");
        listeners.clear();
    }

    private long add(int account, long amount) throws RemoteException {
        Long old = balances.get(account);
        if (old == null) throw new RemoteException("no account " + account);
        balances.put(account, old + amount);
        return old + amount;
    }

    private long changed(int account, long balance) throws RemoteException {
        for (BankListener l : listeners) l.balanceChanged(account, balance);
        return balance;
    }
}
