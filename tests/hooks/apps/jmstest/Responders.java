package jmstest;

import javax.jms.JMSException;
import javax.jms.Message;
import javax.jms.MessageProducer;
import javax.jms.Session;
import javax.jms.TextMessage;
import javax.jms.Topic;

/**
 * What answers the clients inside the broker's VM, on one session:
 * - a replier on the queue "service.requests": to each text message with a
 *   reply-to it sends "re: TEXT" there, its correlation id the request's
 *   message id (so the client's script cannot write it as a literal);
 * - a publisher on the queue "prices.control": "publish N TOPIC" publishes N
 *   text messages "price K" (property "seq" = K) to that topic.
 * Both run on the session's delivery thread, one message at a time.
 */
final class Responders {
    private Responders() {}

    static void start(final Session session) throws JMSException {
        final MessageProducer anywhere = session.createProducer(null);
        session.createConsumer(session.createQueue("service.requests")).setMessageListener(request -> {
            try {
                if (request.getJMSReplyTo() == null || !(request instanceof TextMessage)) return;
                TextMessage reply = session.createTextMessage("re: " + ((TextMessage) request).getText());
                reply.setJMSCorrelationID(request.getJMSMessageID());
                anywhere.send(request.getJMSReplyTo(), reply);
            } catch (JMSException e) {
                e.printStackTrace();
            }
        });
        session.createConsumer(session.createQueue("prices.control")).setMessageListener(control -> {
            try {
                String[] words = ((TextMessage) control).getText().split(" ");
                if (words.length != 3 || !words[0].equals("publish")) return;
                Topic topic = session.createTopic(words[2]);
                for (int k = 1; k <= Integer.parseInt(words[1]); k++) {
                    Message price = session.createTextMessage("price " + k);
                    price.setIntProperty("seq", k);
                    anywhere.send(topic, price);
                }
            } catch (JMSException | RuntimeException e) {
                e.printStackTrace();
            }
        });
    }
}
