package qwhooks.core;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;

import org.objectweb.asm.ClassReader;
import org.objectweb.asm.ClassVisitor;
import org.objectweb.asm.Label;
import org.objectweb.asm.MethodVisitor;
import org.objectweb.asm.Opcodes;
import org.objectweb.asm.Type;
import org.objectweb.asm.commons.AnalyzerAdapter;

/**
 * Wraps the application's calls of hooked methods, keeping each call
 * instruction where it is, so the called method sees the application's
 * class as its caller (Class.forName, ResourceBundle.getBundle and other
 * caller-sensitive methods behave as unrecorded):
 *
 *   store the receiver and the arguments in new locals
 *   Recorder.call(site, receiver, arguments boxed)
 *   load them again; the original call      (covered by a handler)
 *   Recorder.exit(result boxed); goto after
 *   handler: Recorder.fail(e); throw e      (the same exception)
 *   after:
 *
 * The handler comes first in the method's exception table, so it sees the
 * exception before any handler of the application; its code lies inside
 * the application's own protected ranges, so what it throws on is caught
 * there as before. A first reading of the class finds each method's locals
 * and, with the class's stack map frames, the calls that cannot be wrapped:
 * those made in a constructor before the object is initialized. They are
 * left as they are (hook.log says so).
 */
final class CallSiteRewriter {
    private static final String RECORDER = HookTransformer.RECORDER;
    private static final int V1_6 = 50;

    /** What the first reading found of one method. */
    private static final class Plan {
        int maxLocals;
        /** For each hooked call, in order: whether it can be wrapped. */
        final List<Boolean> wrappable = new ArrayList<>();
    }

    private final HookTable table;
    private final CallSites sites;
    private final ClassLoader loader;
    private final TypeHierarchy hierarchy;
    /** "owner.name" of each wrapped call. */
    final Set<String> hooked = new TreeSet<>();
    /** "owner.name in method" of each call left alone. */
    final Set<String> leftAlone = new TreeSet<>();

    CallSiteRewriter(HookTable table, CallSites sites, ClassLoader loader) {
        this(table, sites, loader, new TypeHierarchy());
    }

    CallSiteRewriter(HookTable table, CallSites sites, ClassLoader loader, TypeHierarchy hierarchy) {
        this.table = table;
        this.sites = sites;
        this.loader = loader;
        this.hierarchy = hierarchy;
    }

    /** A call of a named method, compiled against the named class or a subtype of it. */
    private boolean hooks(int opcode, String owner, String name) {
        if (opcode == Opcodes.INVOKESPECIAL) return false;
        return table.matches(owner, name)
            || table.mayMatch(name) && table.matchesAny(hierarchy.supertypes(loader, owner), name);
    }

    /** The class with its hooked calls wrapped; null when it has none. */
    byte[] rewrite(byte[] bytes) {
        ClassVersion version = new ClassVersion(bytes);
        ClassReader reader = new ClassReader(version.readable());
        final boolean frames = (reader.readInt(4) & 0xffff) >= V1_6;
        final Map<String, Plan> plans = plan(reader, frames);
        if (plans.isEmpty()) return null;
        return ClassRewrite.apply(version, reader, frames ? ClassReader.EXPAND_FRAMES : 0, hooked,
                                  new ClassRewrite.Methods() {
            @Override
            public MethodVisitor visitMethod(MethodVisitor mv, String owner, int access, String name, String desc) {
                Plan plan = plans.get(name + desc);
                if (plan == null) return mv;
                AnalyzerAdapter analyzer = frames ? new AnalyzerAdapter(owner, access, name, desc, mv) : null;
                return new Wrapper(analyzer != null ? analyzer : mv, analyzer, plan, owner + "." + name);
            }
        });
    }

    /** The plans of the methods that make hooked calls. */
    private Map<String, Plan> plan(ClassReader reader, final boolean frames) {
        final Map<String, Plan> plans = new HashMap<>();
        reader.accept(new ClassVisitor(Opcodes.ASM9) {
            private String owner;

            @Override
            public void visit(int version, int access, String name, String signature, String superName,
                              String[] interfaces) {
                owner = name;
            }

            @Override
            public MethodVisitor visitMethod(int access, final String name, final String desc, String signature,
                                             String[] exceptions) {
                final Plan plan = new Plan();
                final AnalyzerAdapter analyzer = frames ? new AnalyzerAdapter(owner, access, name, desc, null) : null;
                return new MethodVisitor(Opcodes.ASM9, analyzer) {
                    @Override
                    public void visitMethodInsn(int opcode, String o, String n, String d, boolean itf) {
                        if (hooks(opcode, o, n)) plan.wrappable.add(analyzer == null || initialized(analyzer.locals));
                        super.visitMethodInsn(opcode, o, n, d, itf);
                    }

                    @Override
                    public void visitMaxs(int maxStack, int maxLocals) {
                        plan.maxLocals = maxLocals;
                        super.visitMaxs(maxStack, maxLocals);
                    }

                    @Override
                    public void visitEnd() {
                        if (!plan.wrappable.isEmpty()) plans.put(name + desc, plan);
                    }
                };
            }
        }, frames ? ClassReader.EXPAND_FRAMES : 0);
        return plans;
    }

    /** Whether the locals hold no object before its initialization (known, reachable code). */
    private static boolean initialized(List<Object> locals) {
        if (locals == null) return false;
        for (Object l : locals) {
            if (l == Opcodes.UNINITIALIZED_THIS || l instanceof Label) return false;
        }
        return true;
    }

    /** A frame's types from the analyzer's: a long or a double is one entry, not two. */
    private static Object[] frameTypes(List<Object> types) {
        List<Object> out = new ArrayList<>(types.size());
        for (int i = 0; i < types.size(); i++) {
            Object t = types.get(i);
            out.add(t);
            if (t == Opcodes.LONG || t == Opcodes.DOUBLE) i++;
        }
        return out.toArray();
    }

    private final class Wrapper extends MethodVisitor {
        private final AnalyzerAdapter analyzer;
        private final Plan plan;
        private final String method;
        private final List<Label[]> handlers = new ArrayList<>();
        private int next;

        Wrapper(MethodVisitor mv, AnalyzerAdapter analyzer, Plan plan, String method) {
            super(Opcodes.ASM9, mv);
            this.analyzer = analyzer;
            this.plan = plan;
            this.method = method;
        }

        @Override
        public void visitCode() {
            super.visitCode();
            // Before the application's handlers: the first that covers a call catches.
            for (boolean wrap : plan.wrappable) {
                Label[] h = wrap ? new Label[] {new Label(), new Label(), new Label()} : null;
                handlers.add(h);
                if (h != null) super.visitTryCatchBlock(h[0], h[1], h[2], "java/lang/Throwable");
            }
        }

        @Override
        public void visitMethodInsn(int opcode, String owner, String name, String desc, boolean itf) {
            if (!hooks(opcode, owner, name)) {
                super.visitMethodInsn(opcode, owner, name, desc, itf);
                return;
            }
            Label[] h = handlers.get(next++);
            String called = owner.replace('/', '.') + "." + name;
            if (h == null) {
                leftAlone.add(called + " in " + method.replace('/', '.'));
                super.visitMethodInsn(opcode, owner, name, desc, itf);
                return;
            }
            boolean isStatic = opcode == Opcodes.INVOKESTATIC;
            Type[] args = Type.getArgumentTypes(desc);
            int self = plan.maxLocals;
            int[] slots = new int[args.length];
            int free = self + (isStatic ? 0 : 1);
            for (int i = 0; i < args.length; i++) {
                slots[i] = free;
                free += args[i].getSize();
            }
            for (int i = args.length - 1; i >= 0; i--) mv.visitVarInsn(args[i].getOpcode(Opcodes.ISTORE), slots[i]);
            if (!isStatic) mv.visitVarInsn(Opcodes.ASTORE, self);

            // The capture, before the call.
            mv.visitLdcInsn(sites.register(owner.replace('/', '.'), name, desc, false, loader));
            if (isStatic) mv.visitInsn(Opcodes.ACONST_NULL);
            else mv.visitVarInsn(Opcodes.ALOAD, self);
            mv.visitLdcInsn(args.length);
            mv.visitTypeInsn(Opcodes.ANEWARRAY, "java/lang/Object");
            for (int i = 0; i < args.length; i++) {
                mv.visitInsn(Opcodes.DUP);
                mv.visitLdcInsn(i);
                mv.visitVarInsn(args[i].getOpcode(Opcodes.ILOAD), slots[i]);
                HookTransformer.box(mv, args[i]);
                mv.visitInsn(Opcodes.AASTORE);
            }
            mv.visitMethodInsn(Opcodes.INVOKESTATIC, RECORDER, "call", "(ILjava/lang/Object;[Ljava/lang/Object;)V",
                               false);

            // The call itself, as the application made it.
            if (!isStatic) mv.visitVarInsn(Opcodes.ALOAD, self);
            for (int i = 0; i < args.length; i++) mv.visitVarInsn(args[i].getOpcode(Opcodes.ILOAD), slots[i]);
            Object[] callLocals = analyzer == null ? null : frameTypes(analyzer.locals);
            mv.visitLabel(h[0]);
            mv.visitMethodInsn(opcode, owner, name, desc, itf);
            mv.visitLabel(h[1]);

            // Its end: the result, or the exception thrown on.
            Type returns = Type.getReturnType(desc);
            if (returns.getSort() == Type.VOID) {
                mv.visitInsn(Opcodes.ACONST_NULL);
            } else {
                mv.visitInsn(returns.getSize() == 2 ? Opcodes.DUP2 : Opcodes.DUP);
                HookTransformer.box(mv, returns);
            }
            mv.visitMethodInsn(Opcodes.INVOKESTATIC, RECORDER, "exit", "(Ljava/lang/Object;)V", false);
            Object[] afterLocals = analyzer == null ? null : frameTypes(analyzer.locals);
            Object[] afterStack = analyzer == null ? null : frameTypes(analyzer.stack);
            Label after = new Label();
            mv.visitJumpInsn(Opcodes.GOTO, after);
            mv.visitLabel(h[2]);
            if (callLocals != null) {
                mv.visitFrame(Opcodes.F_NEW, callLocals.length, callLocals, 1, new Object[] {"java/lang/Throwable"});
            }
            mv.visitInsn(Opcodes.DUP);
            mv.visitMethodInsn(Opcodes.INVOKESTATIC, RECORDER, "fail", "(Ljava/lang/Throwable;)V", false);
            mv.visitInsn(Opcodes.ATHROW);
            mv.visitLabel(after);
            if (afterLocals != null) {
                mv.visitFrame(Opcodes.F_NEW, afterLocals.length, afterLocals, afterStack.length, afterStack);
                // The application's own frame, if the next instruction has one, needs an instruction between.
                mv.visitInsn(Opcodes.NOP);
            }
            hooked.add(called);
        }
    }
}
