package jmstest;

import java.io.File;
import java.io.PrintStream;

import org.apache.activemq.broker.BrokerService;

import demo.orders.DeskBroker;
import demo.orders.MessageLog;

/**
 * The message broker of the JMS recording tests: the order-desk sample's
 * embedded broker (tcp://127.0.0.1:PORT, no persistence, no JMX, memory
 * bounded, every message logged by MessageLog) with the responders of the
 * test clients (Responders) instead of the warehouse. Prints "ready" when
 * it takes connections; runs until it is ended.
 *
 *   java -Xmx96m -Dorg.apache.activemq.SERIALIZABLE_PACKAGES=jmstest jmstest.TestBroker PORT LOG DATA_FOLDER
 */
public final class TestBroker {
    private TestBroker() {}

    public static void main(String[] args) throws Exception {
        int port = Integer.parseInt(args[0]);
        BrokerService broker = DeskBroker.start(port, new MessageLog(new PrintStream(args[1], "UTF-8")),
                                                new File(args[2]));
        Responders.start(DeskBroker.ownSession(broker));
        DeskBroker.ready(broker, port);
    }
}
