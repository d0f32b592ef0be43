package rmitest;

public enum Color { RED, GREEN }
