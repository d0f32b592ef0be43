package rmitest;

import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.lang.reflect.Method;
import java.rmi.RemoteException;
import java.rmi.UnexpectedException;
import java.rmi.server.RemoteRef;
import java.rmi.server.RemoteStub;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;

/**
 * A stub as rmic made them for the 1.2 stub protocol: each method calls its
 * remote reference's invoke with the method and the method's hash.
 */
@SuppressWarnings("deprecation")  // an rmic-style stub is a RemoteStub
public final class CountingImpl_Stub extends RemoteStub implements Counting {
    private static final long serialVersionUID = 2L;
    private static final Method NEXT;
    private static final long NEXT_HASH;

    static {
        try {
            NEXT = Counting.class.getMethod("next", String.class);
            NEXT_HASH = hash("next(Ljava/lang/String;)I");
        } catch (NoSuchMethodException | IOException | NoSuchAlgorithmException e) {
            throw new ExceptionInInitializerError(e);
        }
    }

    public CountingImpl_Stub(RemoteRef ref) {
        super(ref);
    }

    public int next(String why) throws RemoteException {
        try {
            return (Integer) ref.invoke(this, NEXT, new Object[] {why}, NEXT_HASH);
        } catch (RuntimeException | RemoteException e) {
            throw e;
        } catch (Exception e) {
            throw new UnexpectedException("undeclared checked exception", e);
        }
    }

    /** The method hash of RMI: the first 8 bytes (little-endian) of the SHA-1 of name and descriptor. */
    private static long hash(String nameAndDescriptor) throws IOException, NoSuchAlgorithmException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        out.writeUTF(nameAndDescriptor);
        out.flush();
        byte[] sha = MessageDigest.getInstance("SHA").digest(bytes.toByteArray());
        long hash = 0;
        for (int i = 0; i < Math.min(8, sha.length); i++) hash += ((long) (sha[i] & 0xFF)) << (i * 8);
        return hash;
    }
}
