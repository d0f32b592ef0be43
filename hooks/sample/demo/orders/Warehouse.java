package demo.orders;

import javax.jms.JMSException;
import javax.jms.Message;
import javax.jms.MessageProducer;
import javax.jms.ObjectMessage;
import javax.jms.Session;
import javax.jms.TextMessage;

/**
 * The desk's counterpart inside the broker's VM: for each order on the
 * queue "orders.new" it sends a receipt to the order's reply-to (its
 * correlation id the order's message id) and publishes "confirmed ..." on
 * the topic "orders.confirmed".
 */
final class Warehouse {
    private Warehouse() {}

    static void start(final Session session) throws JMSException {
        final MessageProducer anywhere = session.createProducer(null);
        session.createConsumer(session.createQueue("orders.new")).setMessageListener((Message m) -> {
            try {
                Object order = ((ObjectMessage) m).getObject();
                TextMessage receipt = session.createTextMessage("receipt for " + order);
                receipt.setJMSCorrelationID(m.getJMSMessageID());
                if (m.getJMSReplyTo() != null) anywhere.send(m.getJMSReplyTo(), receipt);
                TextMessage confirmed = session.createTextMessage("confirmed " + order + " for "
                                                                  + m.getStringProperty("customer"));
                anywhere.send(session.createTopic("orders.confirmed"), confirmed);
            } catch (JMSException | RuntimeException e) {
                e.printStackTrace();
            }
        });
    }
}
