package rmitest;

import java.rmi.registry.LocateRegistry;
import java.util.ArrayList;
import java.util.List;

/**
 * Two threads use one stub at once: each opens a pass and takes 20 tickets,
 * passing its own counter 1..20; the tickets the server returns are small
 * numbers too, so a counter often equals a ticket that a thread got before.
 */
public final class TicketsClient {
    public static void main(String[] args) throws Exception {
        final Tickets tickets = (Tickets) LocateRegistry.getRegistry("127.0.0.1", Integer.parseInt(args[0])).lookup("tickets");
        List<Thread> workers = new ArrayList<>();
        final List<Throwable> failures = new ArrayList<>();
        for (final String name : new String[] {"A", "B"}) {
            Thread t = new Thread(() -> {
                try {
                    long pass = tickets.open(name);
                    for (int counter = 1; counter <= 20; counter++) tickets.take(pass, counter);
                } catch (Exception e) {
                    synchronized (failures) {
                        failures.add(e);
                    }
                }
            }, "worker-" + name);
            workers.add(t);
        }
        for (Thread t : workers) t.start();
        for (Thread t : workers) t.join();
        if (!failures.isEmpty()) throw new IllegalStateException("failed: " + failures);
        System.exit(0);
    }
}
