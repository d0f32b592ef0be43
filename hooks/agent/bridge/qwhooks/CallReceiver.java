package qwhooks;

import java.lang.reflect.Method;

/**
 * What the recording (out of the application's sight) offers the bridge:
 * it receives the captured calls. Installed once (Recorder.install). Its
 * methods run on the application's threads and never throw.
 */
public interface CallReceiver {
    /**
     * A recorded call has ended: its result or its exception is set. Or a
     * JMS listener's onMessage starts (deliveredTo is set).
     */
    void ended(CapturedCall call);

    /**
     * A call that is not recorded because it is made inside an application's
     * JMS listener (onMessage). `site` as for whileServing.
     */
    default void insideListener(int site, Method method) {
        tellOnce("not recorded: calls inside MessageListener.onMessage");
    }

    /**
     * A call that is not recorded because its thread serves a remote call
     * that arrived at an object of this VM. `site` is the call site's
     * number, or -1 when `method` names the method.
     */
    void whileServing(int site, Method method);

    /**
     * A call reached an object of the application from outside (a remote
     * call of an object it exported, a JMX notification for its listener).
     * `awaited`: no recorded call was under way then; `startedBefore`: how
     * many recorded calls had started.
     */
    default void arrived(Object target, boolean awaited, long startedBefore) {}

    /** A line for hook.log, written once however often it is told. */
    void tellOnce(String text);
}
