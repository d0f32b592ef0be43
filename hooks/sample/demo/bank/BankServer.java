package demo.bank;

import java.io.IOException;
import java.io.PrintStream;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.rmi.RemoteException;
import java.rmi.registry.LocateRegistry;
import java.rmi.registry.Registry;
import java.rmi.server.RMIServerSocketFactory;
import java.rmi.server.UnicastRemoteObject;

/**
 * The bank's server: an RMI registry on 127.0.0.1 and the port, holding
 * the bank under the name "bank". Every call that reaches the bank is
 * written to the call log (when one is given), one line a call.
 */
public final class BankServer {
    public static final String NAME = "bank";
    /** Server sockets on the loopback interface only. */
    static final RMIServerSocketFactory LOOPBACK =
        port -> new ServerSocket(port, 50, InetAddress.getLoopbackAddress());

    private final int port;
    private final Registry registry;
    private final BankImpl bank;

    private BankServer(int port, Registry registry, BankImpl bank) {
        this.port = port;
        this.registry = registry;
        this.bank = bank;
    }

    /** Serves on the port (0: any free port); calls go to the log (null: none). */
    public static BankServer start(int port, PrintStream log) throws IOException {
        useLoopback();
        if (port == 0) {
            try (ServerSocket probe = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
                port = probe.getLocalPort();
            }
        }
        Registry registry = LocateRegistry.createRegistry(port, null, LOOPBACK);
        BankImpl bank = new BankImpl(log);
        registry.rebind(NAME, bank);
        return new BankServer(port, registry, bank);
    }

    /** Stubs made in this VM name 127.0.0.1, where the servers listen. */
    static void useLoopback() {
        if (System.getProperty("java.rmi.server.hostname") == null) {
            System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        }
    }

    public int port() {
        return port;
    }

    public void stop() throws RemoteException {
        UnicastRemoteObject.unexportObject(bank, true);
        UnicastRemoteObject.unexportObject(registry, true);
    }

    /** Arguments: port [call log file]; serves until the program is ended. */
    public static void main(String[] args) throws Exception {
        PrintStream log = args.length > 1 ? new PrintStream(args[1], "UTF-8") : System.out;
        BankServer server = start(Integer.parseInt(args[0]), log);
        System.out.println("bank server on port " + server.port());
        Thread.currentThread().join();
    }
}
