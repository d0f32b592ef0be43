package recbench;

import java.io.IOException;
import java.net.InetAddress;
import java.net.ServerSocket;
import java.rmi.NotBoundException;
import java.rmi.RemoteException;
import java.rmi.registry.LocateRegistry;
import java.rmi.registry.Registry;
import java.rmi.server.RMIServerSocketFactory;
import java.rmi.server.UnicastRemoteObject;

/**
 * The server of Counter in the client's own VM: an RMI registry on
 * 127.0.0.1 holding the counter as "counter". The calls still go through
 * the stub and a connection, as from another VM.
 */
public final class CounterServer {
    static final RMIServerSocketFactory LOOPBACK =
        port -> new ServerSocket(port, 50, InetAddress.getLoopbackAddress());

    private final int port;
    // Kept here so that the exported objects live as long as the server.
    private final Registry registry;
    private final Counter counter;

    private static final class Impl implements Counter {
        @Override
        public int next(int n) {
            return n + 1;
        }

        @Override
        public long sum(int[] values) {
            long sum = 0;
            for (int v : values) sum += v;
            return sum;
        }
    }

    public CounterServer() throws IOException {
        if (System.getProperty("java.rmi.server.hostname") == null) {
            System.setProperty("java.rmi.server.hostname", "127.0.0.1");
        }
        try (ServerSocket probe = new ServerSocket(0, 1, InetAddress.getLoopbackAddress())) {
            port = probe.getLocalPort();
        }
        registry = LocateRegistry.createRegistry(port, null, LOOPBACK);
        counter = new Impl();
        registry.rebind("counter", UnicastRemoteObject.exportObject(counter, 0, null, LOOPBACK));
    }

    /** The counter as a client gets it: a registry lookup (recorded). */
    public Counter connect() throws RemoteException, NotBoundException {
        return (Counter) LocateRegistry.getRegistry("127.0.0.1", port).lookup("counter");
    }
}
