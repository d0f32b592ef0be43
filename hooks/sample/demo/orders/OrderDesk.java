package demo.orders;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

import javax.jms.Connection;
import javax.jms.DeliveryMode;
import javax.jms.JMSException;
import javax.jms.Message;
import javax.jms.MessageConsumer;
import javax.jms.MessageListener;
import javax.jms.MessageProducer;
import javax.jms.ObjectMessage;
import javax.jms.Session;
import javax.jms.TemporaryQueue;
import javax.jms.TextMessage;
import javax.jms.TopicSubscriber;

import org.apache.activemq.ActiveMQConnectionFactory;

/**
 * The JMS sample application, an order desk: subscribes (durably, with a
 * listener) to the warehouse's confirmations, places two orders as object
 * messages with a customer property and its temporary queue as reply-to,
 * waits for each receipt, sends a note that refers to the first receipt,
 * waits for both confirmations, and leaves. It pauses between the steps
 * as a user would. Arguments: --port N (the broker's, DeskBroker), --pause
 * MILLISECONDS (default 1000), --customer NAME (default Alice).
 */
public final class OrderDesk {
    /** Prints the confirmations that the warehouse publishes. */
    static final class Confirmations implements MessageListener {
        final CountDownLatch expected;

        Confirmations(int count) {
            expected = new CountDownLatch(count);
        }

        @Override
        public void onMessage(Message message) {
            try {
                System.out.println(((TextMessage) message).getText());
            } catch (JMSException e) {
                System.out.println("unreadable confirmation: " + e);
            }
            expected.countDown();
        }
    }

    public static void main(String[] args) throws Exception {
        int port = 61616;
        long pause = 1000;
        String customer = "Alice";
        for (int i = 0; i + 1 < args.length; i += 2) {
            switch (args[i]) {
            case "--port": port = Integer.parseInt(args[i + 1]); break;
            case "--pause": pause = Long.parseLong(args[i + 1]); break;
            case "--customer": customer = args[i + 1]; break;
            default: throw new IllegalArgumentException("unknown argument " + args[i]);
            }
        }
        ActiveMQConnectionFactory factory = new ActiveMQConnectionFactory("tcp://127.0.0.1:" + port);
        Connection connection = factory.createConnection();
        try {
            connection.setClientID("order-desk-" + customer);
            // The listener has a session of its own: a session with a listener receives nothing else.
            Session listening = connection.createSession(false, Session.AUTO_ACKNOWLEDGE);
            TopicSubscriber confirmed = listening.createDurableSubscriber(listening.createTopic("orders.confirmed"),
                                                                          "desk");
            Confirmations listener = new Confirmations(2);
            confirmed.setMessageListener(listener);
            connection.start();
            Thread.sleep(pause);

            Session session = connection.createSession(false, Session.AUTO_ACKNOWLEDGE);
            TemporaryQueue receipts = session.createTemporaryQueue();
            MessageConsumer receiptReader = session.createConsumer(receipts);
            MessageProducer orders = session.createProducer(session.createQueue("orders.new"));
            orders.setDeliveryMode(DeliveryMode.NON_PERSISTENT);
            String firstReceipt = null;
            for (Order order : new Order[] {new Order("tea", 3), new Order("milk", 1)}) {
                ObjectMessage message = session.createObjectMessage(order);
                message.setStringProperty("customer", customer);
                message.setJMSReplyTo(receipts);
                orders.send(message);
                Message receipt = receiptReader.receive(10000);
                if (receipt == null) throw new IllegalStateException("no receipt for " + order);
                System.out.println(((TextMessage) receipt).getText());
                if (firstReceipt == null) firstReceipt = receipt.getJMSMessageID();
                Thread.sleep(pause);
            }
            TextMessage note = session.createTextMessage("please deliver both together");
            note.setJMSCorrelationID(firstReceipt);
            session.createProducer(session.createQueue("orders.notes")).send(note);
            if (!listener.expected.await(30, TimeUnit.SECONDS)) throw new IllegalStateException("no confirmations");
            confirmed.close();
            listening.unsubscribe("desk");
        } finally {
            connection.close();
        }
    }
}
