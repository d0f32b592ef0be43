package qwhooks.core;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

import qwhooks.CallReceiver;
import qwhooks.CapturedCall;
import qwhooks.Recorder;

/**
 * The calls of WrapSubject wrapped by CallSiteRewriter, loaded (and so
 * verified) by a class loader of their own: each call is made as before
 * (a caller-sensitive method sees the application's class), its result or
 * exception reaches the caller unchanged, and the recorder is told of it.
 */
public final class CallSiteRewriterTest {
    /** The calls that ended, as "owner.name args -> result" (this VM's one receiver). */
    static final List<String> ended = Collections.synchronizedList(new ArrayList<String>());
    static final CallSites sites = new CallSites();

    static {
        Recorder.install(new CallReceiver() {
            @Override
            public void ended(CapturedCall call) {
                Object outcome = call.thrown != null ? call.thrown : call.result;
                ended.add(sites.get(call.site).describe() + " " + Arrays.toString(call.args) + " -> " + outcome);
            }

            @Override
            public void whileServing(int site, java.lang.reflect.Method method) {
            }

            @Override
            public void tellOnce(String text) {
            }
        });
    }

    /** Defines the wrapped WrapSubject classes itself; everything else comes from its parent. */
    static final class Wrapping extends ClassLoader {
        final CallSiteRewriter rewriter;

        Wrapping(CallSiteRewriter rewriter) {
            super(CallSiteRewriterTest.class.getClassLoader());
            this.rewriter = rewriter;
        }

        @Override
        protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
            if (!name.startsWith(WrapSubject.class.getName())) return super.loadClass(name, resolve);
            synchronized (getClassLoadingLock(name)) {
                Class<?> c = findLoadedClass(name);
                if (c != null) return c;
                byte[] bytes = classFile(name);
                byte[] wrapped = rewriter.rewrite(bytes);
                byte[] b = wrapped != null ? wrapped : bytes;
                return defineClass(name, b, 0, b.length);
            }
        }

        private static byte[] classFile(String name) throws ClassNotFoundException {
            try (InputStream in = CallSiteRewriterTest.class.getResourceAsStream(
                     "/" + name.replace('.', '/') + ".class")) {
                ByteArrayOutputStream out = new ByteArrayOutputStream();
                byte[] buffer = new byte[4096];
                for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
                return out.toByteArray();
            } catch (IOException | NullPointerException e) {
                throw new ClassNotFoundException(name, e);
            }
        }
    }

    private final CallSiteRewriter rewriter;
    private final Class<?> subject;

    public CallSiteRewriterTest() throws Exception {
        HookTable table = new HookTable();
        table.add("qwhooks.core.WrapSubject$Target", "*");
        table.add("java.lang.Class", "forName");
        rewriter = new CallSiteRewriter(table, sites, null);
        subject = Class.forName(WrapSubject.class.getName(), true, new Wrapping(rewriter));
        ended.clear();
    }

    private Object run(String method) throws Exception {
        return subject.getMethod(method).invoke(null);
    }

    public void testCallsAreWrappedWhereTheyAre() throws Exception {
        Check.equal(Arrays.asList("java.lang.Class.forName", "qwhooks.core.WrapSubject$Target.fail",
                                  "qwhooks.core.WrapSubject$Target.mix", "qwhooks.core.WrapSubject$Target.plus"),
                    new ArrayList<>(rewriter.hooked), "wrapped calls");
        Check.isTrue(subject.getClassLoader() instanceof Wrapping, "the subject is the wrapped one");
    }

    public void testCallerSensitiveMethodSeesTheApplicationsClass() throws Exception {
        Check.equal("Wrapping", run("forName"), "the loader of the class Class.forName found");
        Check.equal(1, ended.size(), "calls told: " + ended);
        Check.contains(ended.get(0), "java.lang.Class.forName [qwhooks.core.WrapSubject$Secret] -> class ",
                       "the call told");
    }

    public void testWideArgumentsAndValuesBelowOnTheStack() throws Exception {
        Check.equal(1100L, run("stack"), "1000 + mix(1, 2.5, 3, \"four\") * 10");
        Check.equal(Arrays.asList("qwhooks.core.WrapSubject$Target.mix [1, 2.5, 3, four] -> 10"), ended, "told");
        Check.equal(42, run("virtual"), "a virtual call's result");
        Check.equal("qwhooks.core.WrapSubject$Target.plus [41] -> 42", ended.get(1), "its receiver and argument");
    }

    public void testExceptionIsToldAndCaughtByTheCaller() throws Exception {
        Check.equal("caught on purpose", run("caught"), "the caller's own handler");
        Check.equal(Arrays.asList("qwhooks.core.WrapSubject$Target.fail [on purpose] -> java.io.IOException: on purpose"),
                    ended, "told");
    }

    public void testObjectsNotYetInitialized() throws Exception {
        Check.equal(2L, run("uninitialized"), "a call between new and its constructor");
        Check.equal(1, ended.size(), "told: " + ended);
        Check.equal(5L, run("early"), "a call before super() is made, unwrapped");
        Check.equal(1, ended.size(), "not told: " + ended);
        Check.isTrue(rewriter.leftAlone.toString().contains("qwhooks.core.WrapSubject$Target.mix in "),
                     "left alone: " + rewriter.leftAlone);
    }
}
