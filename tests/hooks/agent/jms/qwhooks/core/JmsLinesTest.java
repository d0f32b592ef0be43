package qwhooks.core;

import java.lang.reflect.Method;
import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;

import javax.jms.Connection;
import javax.jms.Message;
import javax.jms.MessageConsumer;
import javax.jms.MessageListener;
import javax.jms.MessageProducer;
import javax.jms.Queue;
import javax.jms.Session;
import javax.jms.TextMessage;

import qwhooks.CapturedCall;

/**
 * The JMS lines of ScriptLines (JmsLines) on calls of the JMS API's own
 * interfaces, the provider's objects stood for by proxies: constants by
 * name, provider message ids as expressions, destinations that no call
 * made, and when the script awaits a listener's deliveries.
 */
public final class JmsLinesTest {
    /** An application's listener. */
    public static final class Listener implements MessageListener {
        @Override
        public void onMessage(Message message) {
        }
    }

    private final Fixture f;
    private final VariableNames names = new VariableNames();
    private final ScriptLines script;
    private long started;

    public JmsLinesTest() throws Exception {
        f = new Fixture();
        script = new ScriptLines(f.folder, f.log, names);
    }

    /** A provider's object of these interfaces; getQueueName answers `name`. */
    private static Object provider(final String name, Class<?>... types) {
        return Proxy.newProxyInstance(JmsLinesTest.class.getClassLoader(), types,
                                      (self, m, args) -> m.getName().equals("getQueueName") ? name : null);
    }

    private static Method method(Class<?> type, String name, Class<?>... params) throws NoSuchMethodException {
        return type.getMethod(name, params);
    }

    /** The call of m on receiver with these arguments and result, started next. */
    private CapturedCall call(Method m, Object receiver, Object result, Object... args) {
        CapturedCall call = new CapturedCall(-1, m, receiver, args, ++started);
        call.result = result;
        return call;
    }

    private String code(CapturedCall call) {
        RenderedCall r = script.render(call, key -> null);
        List<String> counts = new ArrayList<>();
        for (int i = names.pending().size(); i > 0; i--) counts.add(null);
        names.settle(counts);
        Check.isTrue(r != null, call.describe() + " was not rendered");
        return names.resolve(r.code);
    }

    public void testConstantsByNameAndProviderIdsAsExpressions() throws Exception {
        try (f) {
            Object connection = provider(null, Connection.class);
            Object session = provider(null, Session.class);
            Object message = provider(null, TextMessage.class);
            Object producer = provider(null, MessageProducer.class);
            code(call(method(Session.class, "createTextMessage", String.class), session, message, "hello"));
            Check.contains(code(call(method(Connection.class, "createSession", boolean.class, int.class), connection,
                                     session, true, 0)), "createSession(true, Session.SESSION_TRANSACTED);",
                           "an acknowledge mode");
            CapturedCall send = call(method(MessageProducer.class, "send", Message.class, int.class, int.class,
                                            long.class), producer, null, message, 2, 4, 0L);
            send.messageId = "ID:provider-1";
            Check.contains(code(send), ".send(textMessage1, DeliveryMode.PERSISTENT, 4, 0L);", "a delivery mode");
            Method correlate = method(Message.class, "setJMSCorrelationID", String.class);
            Check.equal("textMessage1.setJMSCorrelationID(textMessage1.getJMSMessageID());\n",
                        code(call(correlate, message, null, "ID:provider-1")), "the provider's id of a sent message");
            Check.equal("textMessage1.setJMSCorrelationID(\"order-1\");\n",
                        code(call(correlate, message, null, "order-1")), "an id the application chose");
        }
    }

    public void testDestinationThatNoCallMadeIsMadeByTheSession() throws Exception {
        try (f) {
            Object connection = provider(null, Connection.class);
            Object session = provider(null, Session.class);
            code(call(method(Connection.class, "createSession", boolean.class, int.class), connection, session,
                      false, 1));
            Object queue = provider("orders", Queue.class);
            Check.equal("messageProducer1 = session1.createProducer(session1.createQueue(\"orders\"));\n",
                        code(call(method(Session.class, "createProducer", javax.jms.Destination.class), session,
                                  provider(null, MessageProducer.class), queue)), "a queue the application made");
        }
    }

    public void testDeliveriesAreAwaitedBeforeTheFirstCallStartedAfterThem() throws Exception {
        try (f) {
            Object consumer = provider(null, MessageConsumer.class);
            Object session = provider(null, Session.class);
            Listener listener = new Listener();
            Check.contains(code(call(method(MessageConsumer.class, "setMessageListener", MessageListener.class),
                                     consumer, null, listener)),
                           "messageListenerCallback1 = new MessageListenerCallback();\n", "the script's listener");
            Method create = method(Session.class, "createTextMessage", String.class);
            // A call in progress while the first message came: handed over after the delivery.
            CapturedCall during = call(create, session, provider(null, TextMessage.class), "during");
            script.delivered(new CapturedCall(listener, started));
            Check.equal("textMessage1 = session1.createTextMessage(\"during\");\n", code(during),
                        "a call that started before the delivery does not wait");
            script.delivered(new CapturedCall(listener, started));
            Check.equal("messageListenerCallback1.awaitDeliveries(2, 30000L);\n"
                        + "textMessage2 = session1.createTextMessage(\"after\");\n",
                        code(call(create, session, provider(null, TextMessage.class), "after")),
                        "the next call waits for both");
            Check.equal("textMessage3 = session1.createTextMessage(\"later\");\n",
                        code(call(create, session, provider(null, TextMessage.class), "later")), "no new delivery");
            Check.contains(String.join("\n", f.hookLog()), "calls inside its onMessage are not recorded", "hook.log");
        }
    }
}
