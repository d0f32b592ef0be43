package qwhooks.core;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.Hashtable;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

import qwhooks.CapturedCall;

/**
 * What the script does differently for the JMS API (javax.jms, by name:
 * JmsTypes), beside ScriptLines, on the Sender's thread in call order:
 * - a connection factory or JNDI context obtained outside the recording is
 *   built by the script: new VendorFactory(url), new InitialContext(the
 *   application's environment);
 * - constants by name (Session.AUTO_ACKNOWLEDGE, DeliveryMode.PERSISTENT);
 * - a message id that the provider made (of a message the script sent or
 *   received) is the expression message.getJMSMessageID();
 * - a destination that no recorded call returned is made by the session
 *   (createQueue, createTopic);
 * - an application's MessageListener becomes a MessageListenerCallback of
 *   the script that counts its deliveries; before the line that follows
 *   deliveries in the recording, the script waits (bounded) until as many
 *   have come;
 * - each connection is watched (JmsConnections): closed when the thread
 *   that opened it ends, so a failed replay ends its VM too;
 * - a receive that got a message in the recording says so through
 *   qw.message when it gets none.
 */
final class JmsLines {
    /** How long the script waits for a listener's deliveries. */
    static final long AWAIT_MS = 30000;
    private static final String LISTENER = "javax.jms.MessageListener";
    private static final String[] URL_GETTERS = {"getBrokerURL", "getBrokerUrl", "getURL", "getUrl", "getProviderURL",
                                                 "getServerUrl", "getServerURL"};

    /** A listener of the application and its callback in the script. */
    private static final class Listener {
        final String var;
        int delivered;
        int awaited;

        Listener(String var) {
            this.var = var;
        }
    }

    /** Constants of the JMS API: "method/parameter count/index" to the interface and its names by value. */
    private static final Map<String, String[]> CONSTANTS = new HashMap<>();

    static {
        String[] ack = {"javax.jms.Session", "SESSION_TRANSACTED", "AUTO_ACKNOWLEDGE", "CLIENT_ACKNOWLEDGE",
                        "DUPS_OK_ACKNOWLEDGE"};
        String[] mode = {"javax.jms.DeliveryMode", null, "NON_PERSISTENT", "PERSISTENT"};
        for (String m : new String[] {"createSession", "createQueueSession", "createTopicSession"}) {
            CONSTANTS.put(m + "/2/1", ack);
        }
        CONSTANTS.put("setDeliveryMode/1/0", mode);
        CONSTANTS.put("setJMSDeliveryMode/1/0", mode);
        CONSTANTS.put("send/4/1", mode);
        CONSTANTS.put("send/5/2", mode);
        CONSTANTS.put("publish/4/1", mode);
        CONSTANTS.put("publish/5/2", mode);
    }

    private final HookLog log;
    private final Map<String, String> messageIds = new HashMap<>();
    private final Map<Object, Listener> listeners = new IdentityHashMap<>();
    private final List<Listener> inOrder = new ArrayList<>();
    /** Deliveries not awaited yet: the listener and the number of calls started before it. */
    private final List<Object[]> pending = new ArrayList<>();
    private String lastSession;

    JmsLines(HookLog log) {
        this.log = log;
    }

    /** An object the script makes itself: its type and the expression. */
    static final class Made {
        final Class<?> type;
        final String expression;

        Made(Class<?> type, String expression) {
            this.type = type;
            this.expression = expression;
        }
    }

    /** How the script makes a factory or context that reached the application outside the recording, or null. */
    Made make(Object self, ScriptLines.Line line) {
        if (JmsTypes.is(self, "javax.jms.ConnectionFactory")) return factory(self, line);
        if (self instanceof javax.naming.Context) return context((javax.naming.Context) self, line);
        return null;
    }

    private Made factory(Object self, ScriptLines.Line line) {
        Class<?> c = self.getClass();
        if (!Methods.nameable(c)) return null;
        try {
            c.getConstructor(String.class);
        } catch (NoSuchMethodException e) {
            log.line("a " + c.getName() + " has no public constructor that takes its address: the script cannot "
                         + "make it");
            return null;
        }
        for (String getter : URL_GETTERS) {
            try {
                Method m = c.getMethod(getter);
                if (m.getReturnType() != String.class || !Modifier.isPublic(m.getDeclaringClass().getModifiers())) continue;
                Object url = m.invoke(self);
                if (url == null) continue;
                line.types.add(c);
                return new Made(c, "new " + JavaText.typeName(c) + "(" + JavaText.quote((String) url) + ")");
            } catch (NoSuchMethodException e) {
                // the next name
            } catch (ReflectiveOperationException | RuntimeException | LinkageError e) {
                log.line("cannot ask a " + c.getName() + " for its address: " + e);
            }
        }
        log.line("a " + c.getName() + " tells no address: the script cannot make it");
        return null;
    }

    private Made context(javax.naming.Context self, ScriptLines.Line line) {
        Class<?> c = self.getClass();
        try {
            if (!Methods.nameable(c)) return null;
            c.getConstructor(Hashtable.class);
        } catch (NoSuchMethodException e) {
            c = javax.naming.InitialContext.class;
        }
        Map<String, Object> env;
        try {
            env = new TreeMap<>();
            for (Map.Entry<?, ?> e : self.getEnvironment().entrySet()) env.put(String.valueOf(e.getKey()), e.getValue());
        } catch (javax.naming.NamingException | RuntimeException e) {
            log.line("cannot read the environment of a " + self.getClass().getName() + ": " + e);
            return null;
        }
        StringBuilder b = new StringBuilder("new ").append(JavaText.typeName(c)).append("(JndiEnvironment.of(");
        String sep = "";
        for (Map.Entry<String, Object> e : env.entrySet()) {
            Object v = e.getValue();
            if (!(v instanceof String)) {
                log.line("the JNDI environment's " + e.getKey() + " (a " + (v == null ? "null" : v.getClass().getName())
                             + ") is left out of the script's");
                continue;
            }
            b.append(sep).append(JavaText.quote(e.getKey())).append(", ").append(JavaText.quote((String) v));
            sep = ", ";
        }
        line.types.add(c);
        line.callbacks.add("qwhooks.jms.environment:" + JmsSource.ENVIRONMENT);
        return new Made(c, b.append("))").toString());
    }

    /** The type of a result's variable when the call declares Object (a JNDI lookup), or null. */
    Class<?> resultType(Class<?> returns, Object result) {
        if (returns != Object.class || !JmsTypes.isJms(result)) return null;
        return JmsTypes.mostSpecific(result, Object.class);
    }

    /** The text of a plain argument (a constant by name, a provider's message id), or null. */
    String plain(Method m, int index, Object value, ScriptLines.Line line) {
        if (!JmsTypes.isJms(m.getDeclaringClass())) return null;
        if (value instanceof Integer) {
            String[] names = CONSTANTS.get(m.getName() + "/" + m.getParameterTypes().length + "/" + index);
            int v = (Integer) value;
            if (names == null || v + 1 >= names.length || v < 0 || names[v + 1] == null) return null;
            Class<?> owner = JmsTypes.load(m.getDeclaringClass(), names[0]);
            if (owner == null) return null;
            line.types.add(owner);
            return owner.getSimpleName() + "." + names[v + 1];
        }
        if (value instanceof String) {
            String message = messageIds.get(value);
            return message == null ? null : message + ".getJMSMessageID()";
        }
        return null;
    }

    /**
     * The text of a JMS object that no recorded call returned, or null: a
     * destination made by the session, a listener replaced by the script's
     * callback.
     */
    String unnamed(Class<?> type, Object value, ScriptLines.Line line, ScriptLines names) {
        if (JmsTypes.is(value, LISTENER) && type.getName().equals(LISTENER)) return listener(type, value, line, names);
        if (!JmsTypes.is(value, "javax.jms.Destination")) return null;
        if (JmsTypes.is(value, "javax.jms.TemporaryQueue") || JmsTypes.is(value, "javax.jms.TemporaryTopic")) {
            log.line("a temporary destination that no recorded call made is written as null");
            return "null /* " + value.getClass().getName() + " */";
        }
        boolean queue = JmsTypes.is(value, "javax.jms.Queue");
        Object name = queue ? JmsTypes.get(value, "javax.jms.Queue", "getQueueName")
                            : JmsTypes.get(value, "javax.jms.Topic", "getTopicName");
        if (!(name instanceof String) || lastSession == null) {
            log.line("a " + value.getClass().getName() + " that no recorded call made is written as null"
                         + (lastSession == null ? " (no session to make it)" : ""));
            return "null /* " + value.getClass().getName() + " */";
        }
        String made = lastSession + (queue ? ".createQueue(" : ".createTopic(") + JavaText.quote((String) name) + ")";
        log.line("a " + value.getClass().getName() + " that no recorded call made: the script makes it, " + made);
        return made;
    }

    private String listener(Class<?> type, Object value, ScriptLines.Line line, ScriptLines names) {
        Class<?> message = JmsTypes.load(type, "javax.jms.Message");
        Class<?> text = JmsTypes.load(type, "javax.jms.TextMessage");
        Class<?> failure = JmsTypes.load(type, "javax.jms.JMSException");
        if (message == null || text == null || failure == null) return null;
        line.types.add(type);
        line.types.add(message);
        line.types.add(text);
        line.types.add(failure);
        line.callbacks.add("qwhooks.jms.listener:" + JmsSource.LISTENER);
        String var = names.newVariable("messageListenerCallback");
        line.vars.add("    private MessageListenerCallback " + var + ";\n");
        line.before.append(var).append(" = new MessageListenerCallback();\n");
        Listener l = new Listener(var);
        listeners.put(value, l);
        inOrder.add(l);
        names.name(value, var, type);
        log.line(var + ": the script's MessageListenerCallback stands for the application's "
                     + value.getClass().getName() + "; calls inside its onMessage are not recorded");
        return var;
    }

    /** A delivery to an application's listener, after `startedBefore` recorded calls had started. */
    void delivered(Object listener, long startedBefore) {
        Listener l = listeners.get(listener);
        if (l != null) pending.add(new Object[] {l, startedBefore});
    }

    /**
     * The waits that a call needs first: for each listener, until it has had
     * the deliveries that came before the call started.
     */
    void awaits(CapturedCall call, ScriptLines.Line line) {
        for (java.util.Iterator<Object[]> i = pending.iterator(); i.hasNext();) {
            Object[] p = i.next();
            if ((Long) p[1] < call.started) {
                ((Listener) p[0]).delivered++;
                i.remove();
            }
        }
        for (Listener l : inOrder) {
            if (l.delivered > l.awaited) {
                line.before.append(l.var).append(".awaitDeliveries(").append(l.delivered).append(", ").append(AWAIT_MS)
                    .append("L);\n");
                l.awaited = l.delivered;
            }
        }
    }

    /** What follows the line of a call whose result the script names `var`. */
    void named(CapturedCall call, Object result, String var, ScriptLines.Line line) {
        if (JmsTypes.is(result, "javax.jms.Session")) lastSession = var;
        String name = call.method().getName();
        if (JmsTypes.is(result, "javax.jms.Connection") && name.startsWith("create")) {
            line.callbacks.add("qwhooks.jms.connections:" + JmsSource.CONNECTIONS);
            Class<?> connection = JmsTypes.load(call.method().getDeclaringClass(), "javax.jms.Connection");
            if (connection != null) line.types.add(connection);
            line.after.append("JmsConnections.watch(").append(var).append(");\n");
        }
        if (name.startsWith("receive") && JmsTypes.is(result, "javax.jms.Message")) {
            line.after.append("if (").append(var).append(" == null) {\n")
                .append("qw.message(").append(JavaText.quote(call.method().getDeclaringClass().getSimpleName() + "."
                                                             + name + " got no message where the recording got one"))
                .append(");\n}\n");
            if (call.messageId != null) messageIds.put(call.messageId, var);
        }
    }

    /** A message that a call sent, named `var` by the script: its id the provider gave stands for it. */
    void sent(CapturedCall call, String var) {
        if (call.messageId != null && var != null) messageIds.put(call.messageId, var);
    }
}
