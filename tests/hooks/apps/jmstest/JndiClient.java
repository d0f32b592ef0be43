package jmstest;

import java.util.Hashtable;

import javax.jms.Connection;
import javax.jms.ConnectionFactory;
import javax.jms.MessageProducer;
import javax.jms.Queue;
import javax.jms.Session;
import javax.naming.Context;
import javax.naming.InitialContext;

/**
 * Finds its connection factory and queue through JNDI (ActiveMQ's initial
 * context factory, the broker's address and a queue in the environment)
 * and sends one message in a transacted session.
 */
public final class JndiClient {
    private JndiClient() {}

    public static void main(String[] args) throws Exception {
        Hashtable<String, Object> environment = new Hashtable<>();
        environment.put(Context.INITIAL_CONTEXT_FACTORY, "org.apache.activemq.jndi.ActiveMQInitialContextFactory");
        environment.put(Context.PROVIDER_URL, "tcp://127.0.0.1:" + args[0]);
        environment.put("queue.ledger", "accounts.ledger");
        Context context = new InitialContext(environment);
        ConnectionFactory factory = (ConnectionFactory) context.lookup("ConnectionFactory");
        Queue ledger = (Queue) context.lookup("ledger");
        Connection connection = factory.createConnection();
        try {
            Session session = connection.createSession(true, Session.SESSION_TRANSACTED);
            MessageProducer producer = session.createProducer(ledger);
            producer.send(session.createTextMessage("entry 1"));
            session.rollback();
            producer.send(session.createTextMessage("entry 2"));
            session.commit();
        } finally {
            connection.close();
            context.close();
        }
    }
}
