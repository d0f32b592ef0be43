package demo.orders;

import java.io.PrintStream;
import java.util.HashMap;
import java.util.Map;
import java.util.TreeMap;

import org.apache.activemq.broker.Broker;
import org.apache.activemq.broker.BrokerFilter;
import org.apache.activemq.broker.BrokerPlugin;
import org.apache.activemq.broker.ConnectionContext;
import org.apache.activemq.broker.ProducerBrokerExchange;
import org.apache.activemq.broker.region.Subscription;
import org.apache.activemq.command.ActiveMQBytesMessage;
import org.apache.activemq.command.ActiveMQDestination;
import org.apache.activemq.command.ActiveMQMapMessage;
import org.apache.activemq.command.ActiveMQMessage;
import org.apache.activemq.command.ActiveMQObjectMessage;
import org.apache.activemq.command.ActiveMQStreamMessage;
import org.apache.activemq.command.ActiveMQTextMessage;
import org.apache.activemq.command.ConsumerInfo;
import org.apache.activemq.command.Message;
import org.apache.activemq.command.RemoveSubscriptionInfo;
import org.apache.activemq.command.TransactionId;

/**
 * A broker plug-in that writes, in the order the broker receives them, one
 * line per message sent to a destination of the applications (advisories
 * left out): its number, destination, type, delivery mode, priority,
 * properties, correlation id, reply-to and body; and a line per durable
 * subscription made or removed and per transaction committed or rolled
 * back. What the broker makes up differs from run
 * to run, so it is written as what it stands for: a temporary destination
 * as its kind, a correlation id that is the id of a logged message as
 * "id of #N". Two runs of the same client give the same log.
 */
public final class MessageLog implements BrokerPlugin {
    private final PrintStream out;
    private final Map<String, Integer> numbers = new HashMap<>();

    public MessageLog(PrintStream out) {
        this.out = out;
    }

    @Override
    public Broker installPlugin(Broker next) {
        return new BrokerFilter(next) {
            @Override
            public void send(ProducerBrokerExchange exchange, Message message) throws Exception {
                if (!message.getDestination().getPhysicalName().startsWith("ActiveMQ.")) logged(message);
                super.send(exchange, message);
            }

            @Override
            public Subscription addConsumer(ConnectionContext context, ConsumerInfo info) throws Exception {
                if (info.isDurable()) {
                    line("durable subscriber " + info.getSubscriptionName() + " of client " + context.getClientId()
                         + " on " + destination(info.getDestination()));
                }
                return super.addConsumer(context, info);
            }

            @Override
            public void removeSubscription(ConnectionContext context, RemoveSubscriptionInfo info) throws Exception {
                line("unsubscribed " + info.getSubscriptionName() + " of client " + info.getClientId());
                super.removeSubscription(context, info);
            }

            @Override
            public void commitTransaction(ConnectionContext context, TransactionId id, boolean onePhase)
                    throws Exception {
                line("commit");
                super.commitTransaction(context, id, onePhase);
            }

            @Override
            public void rollbackTransaction(ConnectionContext context, TransactionId id) throws Exception {
                line("rollback");
                super.rollbackTransaction(context, id);
            }
        };
    }

    private synchronized void line(String text) {
        out.println(text);
        out.flush();
    }

    private synchronized void logged(Message m) throws Exception {
        int number = numbers.size() + 1;
        numbers.put(m.getMessageId().toString(), number);
        ActiveMQMessage message = (ActiveMQMessage) m;
        StringBuilder b = new StringBuilder("#").append(number).append(' ').append(destination(m.getDestination()))
            .append(' ').append(kind(message)).append(m.isPersistent() ? " persistent" : " non-persistent")
            .append(" priority ").append(m.getPriority());
        if (m.getType() != null) b.append(" type ").append(m.getType());
        Map<String, Object> props = new TreeMap<>(m.getProperties());
        if (!props.isEmpty()) {
            b.append(" properties {");
            String sep = "";
            for (Map.Entry<String, Object> e : props.entrySet()) {
                Object v = e.getValue();
                b.append(sep).append(e.getKey()).append('=').append(v).append(" (")
                    .append(v == null ? "null" : v.getClass().getSimpleName()).append(')');
                sep = ", ";
            }
            b.append('}');
        }
        String correlation = m.getCorrelationId();
        if (correlation != null) {
            Integer of = numbers.get(correlation);
            b.append(" correlation ").append(of != null ? "id of #" + of
                                             : correlation.startsWith("ID:") ? "an id of no logged message" : correlation);
        }
        if (m.getReplyTo() != null) b.append(" reply-to ").append(destination(m.getReplyTo()));
        b.append(" body ").append(body(message));
        line(b.toString());
    }

    private static String destination(ActiveMQDestination d) {
        if (d.isTemporary()) return d.isQueue() ? "temporary-queue" : "temporary-topic";
        return d.getQualifiedName();
    }

    private static String kind(ActiveMQMessage m) {
        if (m instanceof ActiveMQTextMessage) return "text";
        if (m instanceof ActiveMQObjectMessage) return "object";
        if (m instanceof ActiveMQBytesMessage) return "bytes";
        if (m instanceof ActiveMQMapMessage) return "map";
        if (m instanceof ActiveMQStreamMessage) return "stream";
        return "message";
    }

    private static String body(ActiveMQMessage original) throws Exception {
        ActiveMQMessage m = (ActiveMQMessage) original.copy();
        m.setReadOnlyBody(true);
        if (m instanceof ActiveMQTextMessage) return "\"" + ((ActiveMQTextMessage) m).getText() + "\"";
        if (m instanceof ActiveMQObjectMessage) return String.valueOf(((ActiveMQObjectMessage) m).getObject());
        if (m instanceof ActiveMQBytesMessage) {
            ActiveMQBytesMessage bytes = (ActiveMQBytesMessage) m;
            bytes.reset();
            StringBuilder hex = new StringBuilder();
            for (long i = 0; i < bytes.getBodyLength(); i++) hex.append(String.format("%02x", bytes.readByte() & 0xff));
            return hex.length() + "/2 bytes " + hex;
        }
        if (m instanceof ActiveMQMapMessage) return new TreeMap<>(((ActiveMQMapMessage) m).getContentMap()).toString();
        return "-";
    }
}
