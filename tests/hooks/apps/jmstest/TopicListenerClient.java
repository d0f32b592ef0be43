package jmstest;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

import javax.jms.Connection;
import javax.jms.JMSException;
import javax.jms.Message;
import javax.jms.MessageListener;
import javax.jms.Session;
import javax.jms.TextMessage;
import javax.jms.Topic;
import javax.jms.TopicSubscriber;

import org.apache.activemq.ActiveMQConnectionFactory;

/**
 * A durable subscriber of the topic "prices" with an asynchronous
 * listener: asks the broker's publisher for three prices (a message to
 * "prices.control"), waits until the listener has had them, then closes
 * the subscriber and removes the subscription. The listener reads each
 * message on the provider's delivery thread.
 */
public final class TopicListenerClient {
    private TopicListenerClient() {}

    static final class Prices implements MessageListener {
        final CountDownLatch heard = new CountDownLatch(3);

        @Override
        public void onMessage(Message message) {
            try {
                System.out.println("heard " + ((TextMessage) message).getText() + " seq "
                                   + message.getIntProperty("seq"));
            } catch (JMSException e) {
                e.printStackTrace();
            }
            heard.countDown();
        }
    }

    public static void main(String[] args) throws Exception {
        Connection connection = new ActiveMQConnectionFactory("tcp://127.0.0.1:" + args[0]).createConnection();
        try {
            connection.setClientID("price-watcher");
            Session session = connection.createSession(false, Session.AUTO_ACKNOWLEDGE);
            Topic prices = session.createTopic("prices");
            TopicSubscriber subscriber = session.createDurableSubscriber(prices, "watch-prices");
            Prices listener = new Prices();
            subscriber.setMessageListener(listener);
            connection.start();
            session.createProducer(session.createQueue("prices.control"))
                .send(session.createTextMessage("publish 3 prices"));
            if (!listener.heard.await(20, TimeUnit.SECONDS)) throw new IllegalStateException("the prices did not come");
            subscriber.close();
            session.unsubscribe("watch-prices");
        } finally {
            connection.close();
        }
    }
}
