package jmstest;

import javax.jms.Connection;
import javax.jms.Message;
import javax.jms.MessageConsumer;
import javax.jms.MessageProducer;
import javax.jms.Session;
import javax.jms.TemporaryQueue;
import javax.jms.TextMessage;

import org.apache.activemq.ActiveMQConnectionFactory;

/**
 * Request and reply over a temporary queue: three requests to
 * "service.requests", each with JMSReplyTo the client's temporary queue,
 * each reply awaited with receive(timeout).
 */
public final class RequestReplyClient {
    private RequestReplyClient() {}

    public static void main(String[] args) throws Exception {
        Connection connection = new ActiveMQConnectionFactory("tcp://127.0.0.1:" + args[0]).createConnection();
        try {
            connection.start();
            Session session = connection.createSession(false, Session.AUTO_ACKNOWLEDGE);
            TemporaryQueue replies = session.createTemporaryQueue();
            MessageProducer requests = session.createProducer(session.createQueue("service.requests"));
            MessageConsumer answers = session.createConsumer(replies);
            for (String question : new String[] {"price of tea", "price of milk", "opening hours"}) {
                TextMessage request = session.createTextMessage(question);
                request.setJMSReplyTo(replies);
                requests.send(request);
                Message reply = answers.receive(10000);
                if (reply == null) throw new IllegalStateException("no reply to " + question);
                System.out.println(((TextMessage) reply).getText());
            }
            answers.close();
            replies.delete();
        } finally {
            connection.close();
        }
    }
}
