package demo.bank;

import java.io.PrintStream;
import java.rmi.Naming;
import java.rmi.RemoteException;
import java.rmi.server.UnicastRemoteObject;

/**
 * The sample application: starts the bank's server in the background, then
 * works with two accounts through the bank's registry, pausing between the
 * steps as a user would; its listener, exported by the client, hears of
 * the changed balances. Arguments: --port N (0: any free port), --pause
 * MILLISECONDS (default 1000), --owner NAME (default Alice), --server-log
 * FILE (the server's call log).
 */
public final class BankClient {
    /** The client's listener: prints what the server tells it. */
    static final class PrintingListener extends UnicastRemoteObject implements BankListener {
        private static final long serialVersionUID = 1L;

        PrintingListener() throws RemoteException {
            super();
        }

        @Override
        public void balanceChanged(int account, long balance) {
            System.out.println("balance of " + account + ": " + balance);
        }
    }

    public static void main(String[] args) throws Exception {
        int port = 0;
        long pause = 1000;
        String owner = "Alice";
        PrintStream serverLog = null;
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
            case "--port": port = Integer.parseInt(args[i + 1]); break;
            case "--pause": pause = Long.parseLong(args[i + 1]); break;
            case "--owner": owner = args[i + 1]; break;
            case "--server-log": serverLog = new PrintStream(args[i + 1], "UTF-8"); break;
            default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        BankServer server = BankServer.start(port, serverLog);
        System.out.println("bank server on port " + server.port());

        Bank bank = (Bank) Naming.lookup("rmi://127.0.0.1:" + server.port() + "/" + BankServer.NAME);
        Thread.sleep(pause);
        int mine = bank.openAccount(owner);
        Thread.sleep(pause);
        PrintingListener listener = new PrintingListener();
        bank.addListener(listener);
        Thread.sleep(pause);
        bank.deposit(mine, new Money(250, "EUR"));
        Thread.sleep(pause);
        int other = bank.openAccount("Bob");
        Thread.sleep(pause);
        bank.transfer(mine, other, 75);
        Thread.sleep(pause);
        System.out.println("final balance: " + bank.balance(mine));
        bank.close();
        UnicastRemoteObject.unexportObject(listener, true);
        server.stop();
        System.exit(0);
    }
}
