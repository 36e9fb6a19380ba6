# Stand-in of the fighter service run after every capsule command (id 35).
        .include "sub25c_standin.inc"
        .text
        logged  35, 1
