package jmstest;

import javax.jms.BytesMessage;
import javax.jms.Connection;
import javax.jms.DeliveryMode;
import javax.jms.MessageProducer;
import javax.jms.ObjectMessage;
import javax.jms.Queue;
import javax.jms.Session;
import javax.jms.TextMessage;

import org.apache.activemq.ActiveMQConnectionFactory;
import org.apache.activemq.command.ActiveMQQueue;

/**
 * Sends to the queue "parcels": two text messages with properties (the
 * first with a correlation id of its own, the second with the first's
 * message id), an object message and a bytes message, and the second
 * text again to a queue the application made itself; then closes.
 * The calls go through the types the application was compiled against:
 * ActiveMQConnectionFactory, TextMessage, ObjectMessage, BytesMessage.
 */
public final class ProducerClient {
    private ProducerClient() {}

    public static void main(String[] args) throws Exception {
        ActiveMQConnectionFactory factory = new ActiveMQConnectionFactory("tcp://127.0.0.1:" + args[0]);
        Connection connection = factory.createConnection();
        try {
            Session session = connection.createSession(false, Session.AUTO_ACKNOWLEDGE);
            Queue queue = session.createQueue("parcels");
            MessageProducer producer = session.createProducer(queue);
            producer.setDeliveryMode(DeliveryMode.NON_PERSISTENT);

            TextMessage first = session.createTextMessage("first parcel");
            first.setStringProperty("customer", "ada \"quoted\"");
            first.setIntProperty("count", 3);
            first.setBooleanProperty("fragile", true);
            first.setJMSCorrelationID("order-17");
            producer.send(first);

            ObjectMessage object = session.createObjectMessage(new Parcel("books", 12));
            object.setLongProperty("stamp", 1234567890123L);
            producer.send(object);

            BytesMessage bytes = session.createBytesMessage();
            bytes.writeInt(258);
            bytes.writeUTF("bytes é");
            bytes.writeBytes(new byte[] {1, -2, 3});
            producer.send(bytes, DeliveryMode.PERSISTENT, 7, 0);

            TextMessage second = session.createTextMessage("second parcel");
            second.setJMSCorrelationID(first.getJMSMessageID());
            second.setJMSType("followup");
            producer.send(second);
            // A destination that no call of the session made.
            MessageProducer anywhere = session.createProducer(null);
            anywhere.send(new ActiveMQQueue("parcels.copies"), second);
            anywhere.close();
            producer.close();
            session.close();
        } finally {
            connection.close();
        }
        System.out.println("sent 5 messages");
    }
}
